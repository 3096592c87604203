#include "LessonSource.h"

#include "framework/Cp437.h"

#include <cstdio>

namespace lessongen {

std::string SourceError::describe() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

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

} // namespace

BuildResult buildBlock(std::string_view fileName, std::string_view src) {
    BuildResult r;
    auto fail = [&](int line, int col, std::string what) {
        r.errors.push_back({std::string(fileName), line, col, std::move(what)});
    };
    std::string block = "\r\n";
    int line = 1, col = 1;
    std::size_t pos = 0;
    while (pos < src.size()) {
        unsigned char raw = static_cast<unsigned char>(src[pos]);
        if (raw == 0xF0) {
            fail(line, col, "byte 0xF0, the block terminator, inside the text");
            ++pos; ++col;
            continue;
        }
        auto cp = cp437::decodeUtf8(src, pos);
        if (!cp) {
            fail(line, col, "invalid UTF-8");
            ++pos; ++col;
            continue;
        }
        if (*cp == U'\n') {
            block += "\r\n";
            ++line; col = 1;
            continue;
        }
        if (*cp == U'\r') {
            fail(line, col, "stray CR: line ends must be plain LF");
        } else if (*cp == U'≡') {
            fail(line, col, "character 0xF0 (≡), the block terminator, inside the text");
        } else if (!isLessonCharacter(*cp)) {
            std::string shown;
            cp437::appendUtf8(shown, *cp);
            fail(line, col, "character " + codePoint(*cp) + " '" + shown + "' is not in the lessons' alphabet");
        } else {
            block += static_cast<char>(*cp437::fromUnicode(*cp));
        }
        ++col;
    }
    if (!src.empty() && src.back() != '\n')
        fail(line, col, "the last line has no line end");
    if (src.empty()) fail(1, 1, "empty source");
    block += static_cast<char>(0xF0);
    if (r.errors.empty()) r.block = std::move(block);
    return r;
}

std::vector<std::string> blockLines(std::string_view block) {
    std::vector<std::string> lines;
    std::size_t start = 2;  // after the leading CR LF
    for (std::size_t i = start; i < block.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(block[i]);
        if (c == 0xF0) {
            lines.emplace_back(block.substr(start, i - start));
            break;
        }
        if (c == '\r') {
            lines.emplace_back(block.substr(start, i - start));
            start = i + 2;
            i = start - 1;
        }
    }
    return lines;
}

} // namespace lessongen
