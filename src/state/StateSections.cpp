/*
 * Composes the state file's text from the registered sections and reads it back. compose() asks
 * each section for its lines, adds those kept from the last read for names that had no section,
 * and trims the whole to kMaxBytes. read() first checks size, bytes, header and closing line, then
 * gives each item to its section's reader or keeps its line, and last runs the loaded hooks. A
 * section must be added before read() to receive its items.
 */
#include "state/StateSections.h"

#include "BuildInfo.h"
#include "framework/base/Cp437Literal.h"

#include <algorithm>
#include <cassert>

using namespace cp437::literals;

namespace {

constexpr std::string_view kMagic = "tivel-state";
constexpr std::string_view kSection = "section";
constexpr std::string_view kEnd = "end";

// With no blank allowed in it, a name is always the single field of its section line.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// The one kind of byte a state holds, besides its line ends.
bool printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Must count just what compose() writes: "desktop" with one line of 10 characters takes 16 bytes
// for "section desktop" and its line end, plus 11, so 27.
std::size_t sectionBytes(std::string_view name, const std::vector<std::string>& lines, std::size_t from) {
    std::size_t n = kSection.size() + 1 + name.size() + 1;
    for (std::size_t i = from; i < lines.size(); ++i) n += lines[i].size() + 1;
    return n;
}

} // namespace

void StateSections::add(std::string name, Section section) {
    // What the caller owes: a valid name not yet taken, and both write and read. Only loaded may
    // be left empty.
    assert(validName(name) && !find(name) && section.write && section.read);
    entries_.push_back({std::move(name), std::move(section)});
}

// The pointer is into entries_, so it holds only until the next add().
StateSections::Entry* StateSections::find(std::string_view name) {
    for (Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::string StateSections::compose() const {
    struct Part {
        std::string_view name;
        std::vector<std::string> lines;
        std::size_t from = 0;  // the first line kept
        std::size_t bytes = 0;
    };
    std::vector<Part> parts;
    for (const Entry& e : entries_) {
        StateWriter out;
        e.section.write(out);
        parts.push_back({e.name, out.lines()});
    }
    // Lines of sections this program does not know go back into the file, so a save here does not
    // lose them.
    for (const Kept& k : kept_) parts.push_back({k.name, k.lines});
    // read() takes at most two fields after the first word, so a blank in the version would make
    // the file unreadable.
    const std::string header = std::string(kMagic) + ' ' + std::to_string(kFormat) + ' ' + TIVEL_VERSION + '\n';
    std::size_t total = header.size() + kEnd.size() + 1;
    for (Part& p : parts) {
        p.bytes = sectionBytes(p.name, p.lines, 0);
        total += p.bytes;
    }
    // Too much for the file (a reader holding down a key that opens
    // windows): the largest section gives up its first, least needed items.
    while (total > kMaxBytes) {
        // Chosen afresh for each line given up, so the loss passes to another section as soon as
        // that one is the larger.
        Part& largest = *std::max_element(parts.begin(), parts.end(),
                                          [](const Part& a, const Part& b) { return a.bytes < b.bytes; });
        if (largest.from == largest.lines.size()) break;  // only section lines left: cannot happen with sane names
        // The line end counts too; without it total would drift from the text's real size.
        const std::size_t line = largest.lines[largest.from++].size() + 1;
        largest.bytes -= line;
        total -= line;
    }
    std::string text;
    text.reserve(total);
    text += header;
    for (const Part& p : parts) {
        text += kSection;
        text += ' ';
        text += p.name;
        text += '\n';
        for (std::size_t i = p.from; i < p.lines.size(); ++i) {
            text += p.lines[i];
            text += '\n';
        }
    }
    text += kEnd;
    text += '\n';
    return text;
}

StateSections::Report StateSections::read(std::string_view text) {
    Report report;
    auto notAState = [&](std::string_view why) {
        report.whole = false;
        report.why = why;
        return report;
    };
    // The whole file is judged before any item is read: something that is
    // not a state written whole gives nothing to the components.
    if (text.size() > kMaxBytes) return notAState("es demasiado grande"_cp);
    if (text.empty()) return notAState("está vacío"_cp);
    // One tab, carriage return or byte above ASCII refuses the whole file; texts are escaped when
    // written, so they hold none.
    for (unsigned char c : text)
        if (c != '\n' && !printable(c)) return notAState("no es un estado de TIVEL"_cp);
    std::size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return notAState("está incompleto"_cp);
    const StateItem header(text.substr(0, eol));
    int format = 0;
    if (header.kind() != kMagic || header.fields() < 1 || header.fields() > 2 || !header.number(0, 1, 999999, format))
        return notAState("no es un estado de TIVEL"_cp);
    if (header.fields() == 2) report.writer = header.field(1);
    const std::string_view closing = "\nend\n";
    // The header's line end may also be the first byte of the closing: a header of 20 characters
    // and "end" make 25 bytes, the least that passes.
    if (text.size() < closing.size() + eol || text.substr(text.size() - closing.size()) != closing)
        return notAState("está incompleto"_cp);
    // Keeps the line end before "end", so every line of the body has one and the find() below
    // cannot miss. In the 25 byte case the body is empty.
    std::string_view body = text.substr(eol + 1, text.size() - (eol + 1) - (closing.size() - 1));

    // Not before this point: a refused text leaves the lines kept earlier as they were.
    kept_.clear();
    const bool newer = format > kFormat;
    // Items go to a component's section, or are kept for one this program
    // does not have (by index: kept_ grows).
    Entry* entry = nullptr;
    std::size_t kept = 0;
    auto enter = [&](std::string_view name) {
        entry = find(name);
        if (entry) return;
        // An unknown name met twice goes on with the same kept section, so it is written back as
        // one.
        auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.name == name; });
        if (same == kept_.end()) {
            kept_.push_back(Kept{std::string(name), {}});
            same = kept_.end() - 1;
        }
        kept = static_cast<std::size_t>(same - kept_.begin());
    };
    // Items ahead of any section line belong to the first section.
    enter(kFirstSection);
    while (!body.empty()) {
        eol = body.find('\n');
        const std::string_view line = body.substr(0, eol);
        body.remove_prefix(eol + 1);
        const StateItem item(line);
        // A section line with a bad name or a further field does not switch sections; it is
        // treated as an item of the current one.
        if (item.kind() == kSection && item.fields() == 1 && validName(item.field(0))) {
            enter(item.field(0));
            continue;
        }
        if (!entry) {
            kept_[kept].lines.emplace_back(line);
            continue;
        }
        const StateItem::Verdict v = entry->section.read(item);
        if (v.kind == StateItem::Verdict::Kind::dropped) {
            report.dropped.push_back(v.what);
        } else if (v.kind == StateItem::Verdict::Kind::unknown) {
            // In a file of a newer format an unknown kind is expected and only counted; in one of
            // this format or older it is reported by name, cut to 24 characters to keep the
            // message short.
            if (newer) {
                ++report.skipped;
            } else {
                report.dropped.push_back(std::string("una línea que no se entiende («"_cp) +
                                         std::string(item.kind().substr(0, 24)) + std::string("»)"_cp));
            }
        }
    }
    // A kept section without lines would come back as a bare section line at each save.
    std::erase_if(kept_, [](const Kept& k) { return k.lines.empty(); });
    // Only after the last item, and also for sections the file said nothing of, so a hook must
    // cope with having read none.
    for (Entry& e : entries_)
        if (e.section.loaded) e.section.loaded();
    return report;
}
