/*
 * Builds stored lines and blocks as new strings; the functions that read them return views, valid
 * only while the caller's bytes are.
 */
#include "lessons/model/LessonFormat.h"

#include <cstring>

std::string LessonFormat::storedLine(std::string_view line) {
    std::string stored;
    stored.reserve(kMargin.size() + line.size());
    stored += kMargin;
    stored += line;
    // Two of the 255 are margin, so at most 253 characters of the line stay.
    if (stored.size() > kMaxStoredLine) stored.resize(kMaxStoredLine);
    return stored;
}

std::string_view LessonFormat::lineOfStored(std::string_view stored) {
    return stored.size() > kMargin.size() ? stored.substr(kMargin.size()) : std::string_view();
}

std::string LessonFormat::block(const std::vector<std::string>& lines) {
    std::string out(kLineEnd);
    for (const auto& l : lines) {
        out += l;
        out += kLineEnd;
    }
    out += static_cast<char>(kTerminator);
    return out;
}

std::string_view LessonFormat::blockOf(const char* text) {
    // strchr stops at a NUL, so the terminator must come before one.
    const char* end = std::strchr(text, static_cast<char>(kTerminator));
    return std::string_view(text, static_cast<std::size_t>(end - text) + 1);
}
