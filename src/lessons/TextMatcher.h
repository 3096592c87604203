#pragma once
// Finds a phrase in code page 437 text. By default letters match whatever
// their case and accents ("funcion" finds "Función" and "FUNCION"), with "ñ"
// a letter of its own, not an "n"; exactly, every byte must be the same.
// Either way a run of blanks, tabs and line breaks in the phrase is one
// blank, and blanks at its ends are left out: the text searched is squeezed
// the same way (LessonSearchText).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TextMatcher {
public:
    enum class Mode { Folded, Exact };

    TextMatcher(std::string_view phrase, Mode mode);

    // A letter's base form: lower case without accent ("É" -> "e", "Ñ" -> "ñ").
    static std::uint8_t fold(std::uint8_t c);
    static std::string folded(std::string_view text);
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Each run of blanks one blank, none at either end.
    static std::string squeezed(std::string_view text);

    Mode mode() const { return mode_; }
    bool empty() const { return phrase_.empty(); }
    std::size_t length() const { return phrase_.size(); }
    // The next match at or after `from`, in text that is folded in Folded
    // mode (folded()) and as it is otherwise; npos when none.
    std::size_t find(std::string_view text, std::size_t from) const;

private:
    Mode mode_;
    std::string phrase_;  // folded in Folded mode
};
