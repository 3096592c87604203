#pragma once
// The kept state as sections that components own. A component registers
// its sections in its AddSections() (course/Component.h), called once
// before the state is read:
//
//     sections.add("places", {
//         .write = [this](StateWriter& out) { out.item("last").numbers({lesson, line}); },
//         .read = [this](const StateItem& item) {
//             if (item.kind() != "last") return StateItem::Verdict::unknown();
//             int lesson = 0, line = 0;
//             if (item.fields() != 2 || !item.number(0, 0, 65535, lesson) || !item.number(1, 1, 1000000, line))
//                 return StateItem::Verdict::dropped("un último lugar mal escrito");
//             pending = {lesson, line};
//             return StateItem::Verdict::used();
//         },
//         .loaded = [this] { apply(pending); },  // optional
//     });
//
// At start each item of the file goes to its section's reader, alone: one
// it cannot use is dropped and named in the start's message box, the rest
// is kept, and the next save writes the file anew from what the components
// hold. At the end every section's writer fills its items.
//
// The file: a first line `tivel-state FORMAT WRITER` (the format's number,
// the version of TIVEL that wrote it), then for each section a line
// `section NAME` and its items, then a line `end`, so that a file cut short
// anywhere is seen to be so. Only printable ASCII and line ends.
//
// Versions: this program writes format kFormat and reads every older one
// (format 1 had no sections and no writer: its items are the desktop's).
// A file of a newer format is read as far as this program understands it:
// items of kinds a reader does not know are skipped (counted, not named).
// A section no component here owns, from a newer or another build, is kept
// as it stands and written back. A new format is needed only when an item
// this version knows changes its meaning; a new item kind or section is not
// a new format.
#include "state/StateItem.h"
#include "state/StateWriter.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class StateSections {
public:
    static constexpr int kFormat = 2;
    // The most a file may hold, written or read: what is written is cut to it.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    struct Section {
        std::function<void(StateWriter&)> write;
        std::function<StateItem::Verdict(const StateItem&)> read;
        std::function<void()> loaded;  // may be empty: after the file's last item
    };
    // name: lower-case ASCII letters, digits and '-'; each name once.
    void add(std::string name, Section section);

    // The whole text of the file, never longer than kMaxBytes: when the
    // items do not fit, the largest section loses its first items.
    std::string compose() const;

    // What reading a file's text came to.
    struct Report {
        bool whole = true;  // false: not a state at all, nothing was read
        std::string why;    // when not whole: what it is (Spanish, code page 437)
        std::vector<std::string> dropped;  // items not used, named by their readers
        int skipped = 0;     // items of a newer version this one does not know
        std::string writer;  // the version that wrote it, when it says
    };
    // Each item goes to its section's reader; then each section's `loaded`.
    // A text that is not a state goes to no reader.
    Report read(std::string_view text);

    // The name items without a section line belong to.
    static constexpr std::string_view kFirstSection = "desktop";

private:
    struct Entry {
        std::string name;
        Section section;
    };
    struct Kept {
        std::string name;
        std::vector<std::string> lines;
    };
    Entry* find(std::string_view name);
    std::vector<Entry> entries_;
    std::vector<Kept> kept_;  // read from the file, owned by no one here
};
