#pragma once
// One item of the kept state as a section's reader gets it: a line of the
// file, its first word the item's kind and the rest its fields, each after
// a single blank. Numbers are plain decimals; texts are kept as printable
// ASCII with every other byte (and the backslash and the blank) as \xHH.
#include <string>
#include <string_view>
#include <vector>

class StateItem {
public:
    explicit StateItem(std::string_view line);

    std::string_view kind() const { return kind_; }
    std::size_t fields() const { return fields_.size(); }
    std::string_view field(std::size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view(); }
    // Field i as a number from least to most; false when it is none, or out
    // of that range (out is then left as it was).
    bool number(std::size_t i, int least, int most, int& out) const;
    // Field i as the text it holds; false when it is not a text as written.
    bool text(std::size_t i, std::string& out) const;

    // What a section's reader made of an item.
    struct Verdict {
        enum class Kind { used, unknown, dropped } kind = Kind::used;
        // For dropped: the item and why it cannot be used, as the start's
        // message box names it ("la ventana del tema 999, que no existe");
        // Spanish, code page 437.
        std::string what;
        static Verdict used() { return {}; }
        // A kind this reader does not know.
        static Verdict unknown() { return {Kind::unknown, {}}; }
        static Verdict dropped(std::string what) { return {Kind::dropped, std::move(what)}; }
    };

private:
    std::string_view kind_;
    std::vector<std::string_view> fields_;
};
