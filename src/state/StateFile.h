#pragma once
// The file that keeps the state between runs: `state` in
// $XDG_STATE_HOME/tivel/ (by default ~/.local/state/tivel/). A save writes
// a temporary file in the same folder, flushes it to the disk, renames it
// over the old one and flushes the folder, all before it returns: a crash
// or a full disk leaves the old state or the new one, never a mix, and two
// programs that end one after the other each put their whole file in
// place, the last one wins. A temporary file is locked by its save while
// it lives; one that no save holds (its program was killed) is removed by
// the next start. A file that is not a state at all is put aside as
// `state.bad` (one copy, the newest). The folder is used only when it is
// the user's own and no one else may write in it.
#include "state/StateSections.h"

#include <filesystem>
#include <string>

class StateFile {
public:
    explicit StateFile(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The folder the environment names; empty when it names none (no
    // XDG_STATE_HOME that is absolute and no home).
    static std::filesystem::path folderFromEnvironment();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path() const { return folder_ / "state"; }
    std::filesystem::path badPath() const { return folder_ / "state.bad"; }

    struct Loaded {
        enum class Kind {
            none,      // no file: the first run, or no folder named
            ok,        // read; report says what was dropped or skipped
            bad,       // there, but not a state or not readable: nothing read
            unusable,  // the folder cannot be used: nothing read, nothing will be saved
        } kind = Kind::none;
        StateSections::Report report;
        std::string why;        // bad, unusable: what is wrong (Spanish, code page 437)
        bool setAside = false;  // bad: moved to state.bad
        std::string setAsideWhy;  // bad, not set aside: why not
        // What the start's message box says, or nothing when all went well
        // (Spanish, code page 437, for the framework's formatter).
        std::string notice(const std::filesystem::path& folder) const;
    };
    // Sweeps the temporary files no save holds, then reads the file into the
    // sections.
    Loaded load(StateSections& sections) const;
    // An empty string, or why the state could not be saved (Spanish, UTF-8,
    // for standard error).
    std::string save(const StateSections& sections) const;

private:
    // Empty when the folder (missing, when `missingIsFine`) may be used; else why not.
    std::string checkFolder(bool& missing) const;
    void sweep() const;

    std::filesystem::path folder_;
};
