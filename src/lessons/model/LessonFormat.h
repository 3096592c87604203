#pragma once
// The lesson block format, in one place: a run of code page 437 bytes that
// begins with CR LF, ends each line with CR LF and is closed by the
// terminator. A line that begins with the example marker is an example line;
// in any other line each highlight mark switches the highlight and takes no
// cell. The viewer stores each line behind a margin of two blanks.
#include <string>
#include <string_view>
#include <vector>

class LessonFormat {
public:
    static constexpr unsigned char kTerminator = 0xF0;
    static constexpr char kCR = '\r';
    static constexpr char kLF = '\n';
    static constexpr std::string_view kLineEnd = "\r\n";
    static constexpr std::string_view kExampleMarker = ".ej";
    static constexpr char kHighlightMark = '~';
    static constexpr char kTab = '\t';
    static constexpr std::string_view kMargin = "  ";
    // A stored line, margin included, holds at most this many characters.
    static constexpr int kMaxStoredLine = 255;
    static constexpr int kMaxLine = kMaxStoredLine - static_cast<int>(kMargin.size());

    static bool isTerminator(char c) { return static_cast<unsigned char>(c) == kTerminator; }
    static bool isExample(std::string_view line) { return line.substr(0, kExampleMarker.size()) == kExampleMarker; }

    // The line as the viewer keeps it: the margin, then the line, cut to
    // kMaxStoredLine characters.
    static std::string storedLine(std::string_view line);
    // The line of the block behind a stored line.
    static std::string_view lineOfStored(std::string_view stored);

    // A whole block made of the given lines (each without its line end).
    static std::string block(const std::vector<std::string>& lines);
    // The bytes of a block up to and with its terminator; the block must
    // have one.
    static std::string_view blockOf(const char* text);
};
