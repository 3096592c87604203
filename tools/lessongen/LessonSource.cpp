/*
 * Turns lesson sources in UTF-8 into code page 437 blocks, and blocks back into lines. A lesson's
 * header is taken off first, then its title and its text are converted separately and their errors
 * joined. Faults in the text are gathered with line and column rather than thrown, so one run
 * shows them all, and a block is handed out only when there are none.
 */
#include "LessonSource.h"

#include "SourceHeader.h"
#include "framework/base/Cp437.h"
#include "lessons/model/LessonBlockReader.h"
#include "lessons/model/LessonFormat.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace lessongen {

std::string SourceError::describe() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

// Opened in binary so that a CR reaches buildBlock, which reports it, instead of being dropped on
// some platforms.
std::string readDataFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Accepts 100 to 999 only. The size is tested first, so stem[0] exists and stoi cannot overflow;
// the extension is not looked at.
int lessonNumber(const std::filesystem::path& p) {
    const std::string stem = p.stem().string();
    if (stem.size() != 3 || stem[0] == '0' || !std::all_of(stem.begin(), stem.end(), ::isdigit)) return -1;
    return std::stoi(stem);
}

// Takes Unicode code points, not code page 437 bytes. Each one accepted must have a byte in that
// code page, because buildBlock uses the converted value without testing it again. LF is absent
// since buildBlock deals with it earlier.
bool isLessonCharacter(char32_t cp) {
    if (cp >= 0x20 && cp <= 0x7E) return cp != U'`' && cp != U'|';
    switch (cp) {
    case U'\t':
    case U'ü': case U'é': case U'á': case U'í': case U'ó': case U'ú':
    case U'ñ': case U'Ñ': case U'ª': case U'º': case U'¿': case U'¡':
    case U'│': case U'┤': case U'┐': case U'└': case U'┴': case U'┬':
    case U'├': case U'─': case U'┼': case U'┘': case U'┌':
    case U'▒': case U'█': case U'α': case U'·':
        return true;
    default:
        return false;
    }
}

namespace {

std::string codePoint(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

std::string terminatorByte() {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", LessonFormat::kTerminator);
    return buf;
}

} // namespace

BuildResult buildBlock(std::string_view fileName, std::string_view src, int firstLine) {
    BuildResult r;
    auto fail = [&](int line, int col, std::string what) {
        r.errors.push_back({std::string(fileName), line, col, std::move(what)});
    };
    // Starts with one empty line to append to, and each LF opens another.
    std::vector<std::string> lines(1);
    // The column counts characters while pos counts bytes, so an ñ moves them by one and by two.
    int line = firstLine, col = 1;
    std::size_t pos = 0;
    while (pos < src.size()) {
        unsigned char raw = static_cast<unsigned char>(src[pos]);
        // Tested only where a character starts, so an equal byte inside a longer UTF-8 sequence is
        // not taken for the terminator.
        if (raw == LessonFormat::kTerminator) {
            fail(line, col, "byte " + terminatorByte() + ", the block terminator, inside the text");
            ++pos; ++col;
            continue;
        }
        auto cp = cp437::decodeUtf8(src, pos);
        if (!cp) {
            fail(line, col, "invalid UTF-8");
            // Skips a single byte and tries again, so that decoding picks up at the next valid
            // character.
            ++pos; ++col;
            continue;
        }
        if (*cp == U'\n') {
            // Only characters that were accepted count towards the length, as the others were
            // never added.
            if (static_cast<int>(lines.back().size()) > LessonFormat::kMaxLine)
                fail(line, LessonFormat::kMaxLine + 1,
                     "line longer than " + std::to_string(LessonFormat::kMaxLine) + " characters, more than the viewer keeps");
            lines.emplace_back();
            ++line; col = 1;
            continue;
        }
        auto byte = cp437::fromUnicode(*cp);
        if (*cp == U'\r') {
            fail(line, col, "stray CR: line ends must be plain LF");
        } else if (byte && *byte == LessonFormat::kTerminator) {
            std::string shown;
            cp437::appendUtf8(shown, *cp);
            fail(line, col, "character " + terminatorByte() + " (" + shown + "), the block terminator, inside the text");
        } else if (!isLessonCharacter(*cp)) {
            std::string shown;
            cp437::appendUtf8(shown, *cp);
            fail(line, col, "character " + codePoint(*cp) + " '" + shown + "' is not in the lessons' alphabet");
        } else {
            lines.back() += static_cast<char>(*byte);
        }
        ++col;
    }
    // Such a line is also dropped below and misses the length check, which runs at an LF; this
    // error keeps it from being lost unnoticed.
    if (!src.empty() && src.back() != '\n')
        fail(line, col, "the last line has no line end");
    if (src.empty()) fail(firstLine, 1, "empty source");
    // For "a\nb\n" the lines are "a", "b" and an empty one, which goes here. The vector never
    // starts empty, so there is always one to remove.
    lines.pop_back();  // what follows the last line end
    if (r.errors.empty()) r.block = LessonFormat::block(lines);
    return r;
}

std::string buildTitle(std::string_view fileName, const std::string& utf8Title, std::vector<SourceError>& errors) {
    std::string title;
    try {
        title = cp437::fromUtf8(utf8Title);
    } catch (const std::exception& ex) {
        errors.push_back({std::string(fileName), 1, 1, std::string("title: ") + ex.what()});
        return {};
    }
    if (title.empty()) errors.push_back({std::string(fileName), 1, 1, "no \"título: \" line at the top"});
    return title;
}

BuildResult buildLesson(std::string_view fileName, std::string_view file) {
    auto header = SourceHeader::read(file, {"título"});
    std::vector<SourceError> errors;
    std::string title = buildTitle(fileName, header.value("título"), errors);
    // Passing bodyLine makes the errors count lines from the top of the file, header included.
    BuildResult r = buildBlock(fileName, header.body, header.bodyLine);
    r.errors.insert(r.errors.begin(), errors.begin(), errors.end());
    // buildBlock knows nothing of the title, so a good text under a bad title still has a block to
    // clear.
    if (!r.errors.empty()) r.block.clear();
    else r.title = std::move(title);
    return r;
}

std::vector<std::string> blockLines(std::string_view block) {
    // Works on a copy so that a missing terminator can be added: the reader gets only a pointer,
    // without a length. The copy must stay alive and unchanged while the reader is in use.
    std::string terminated(block);
    if (terminated.empty() || !LessonFormat::isTerminator(terminated.back()))
        terminated += static_cast<char>(LessonFormat::kTerminator);
    std::vector<std::string> lines;
    LessonBlockReader reader(terminated.c_str());
    std::string line;
    while (reader.next(line)) lines.push_back(line);
    return lines;
}

} // namespace lessongen
