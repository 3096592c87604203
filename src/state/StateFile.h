#pragma once
// The file that keeps the desktop between runs: `state` in
// $XDG_STATE_HOME/tivel/ (by default ~/.local/state/tivel/). A save writes
// a temporary file in the same folder, flushes it to the disk and renames it
// over the old one, so that a crash or a full disk leaves the old state or
// the new one, never a mix; two programs that end one after the other each
// write their own whole file, the last one wins. A file that cannot be read
// as a state is put aside as `state.bad` (one copy, the newest).
#include "state/DesktopState.h"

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
        enum class Kind { none, ok, bad } kind = Kind::none;
        DesktopState state;
        std::string why;  // for bad: what was wrong, Spanish, code page 437
    };
    // none: no file (the first run, or no folder named).
    Loaded load(const DesktopState::LineCount& lines) const;
    // An empty string, or why the state could not be saved (English, for
    // standard error).
    std::string save(const DesktopState& state) const;
    // The same for a program about to end: the file is written here (and
    // what fails so far is said), its flush to the disk and its rename are
    // left to a process that outlives the program and keeps the folder
    // locked until the file is in place; load() waits for it.
    std::string saveLeaving(const DesktopState& state) const;
    // Returns once no save into the folder is still finishing.
    void awaitSaves() const;

private:
    void putAside() const;
    std::string write(const DesktopState& state, bool leaving) const;

    std::filesystem::path folder_;
};
