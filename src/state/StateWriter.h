#pragma once
// What a section's writer fills: its items, one line each, as StateItem
// reads them back. A writer gives its items from the least needed to the
// most, oldest first: a state too large for its file loses the first items
// of its largest section.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class StateWriter {
public:
    // A line under way: its kind, then fields in order.
    class Line {
    public:
        Line& number(int n);
        Line& numbers(std::initializer_list<int> ns);
        Line& text(std::string_view bytes);  // any bytes; written escaped
    private:
        friend class StateWriter;
        explicit Line(std::string& out) : out_(out) {}
        std::string& out_;
    };

    // A new item; kind is a word of printable ASCII, no blanks.
    Line item(std::string_view kind);

    const std::vector<std::string>& lines() const { return lines_; }

    // Printable ASCII as it is, every other byte (the blank, the backslash)
    // as \xHH; and back, false on anything that was not written so.
    static void escaped(std::string_view bytes, std::string& out);
    static bool unescaped(std::string_view text, std::string& out);

private:
    std::vector<std::string> lines_;
};
