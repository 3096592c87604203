#pragma once
// A byte string of bounded length, as the program's texts are: at most N
// characters of code page 437 (N <= 255). Whatever is assigned beyond the
// capacity is cut off, so a field declared short keeps only its prefix.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N>
class TShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

public:
    static constexpr std::size_t capacity = N;

    TShortString() = default;
    TShortString(std::string_view s) { assign(s); }  // NOLINT: implicit like the language's strings
    TShortString(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }

    template <std::size_t M>
    TShortString(const TShortString<M>& other) { assign(other.view()); }

    TShortString& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    TShortString& operator=(const char* s) { return *this = (s ? std::string_view(s) : std::string_view()); }
    template <std::size_t M>
    TShortString& operator=(const TShortString<M>& other) {
        assign(other.view());
        return *this;
    }

    // Appends as much as still fits.
    TShortString& operator+=(std::string_view s) {
        text_.append(s.substr(0, N - text_.size()));
        return *this;
    }
    TShortString& operator+=(char c) {
        if (text_.size() < N) text_.push_back(c);
        return *this;
    }

    std::string_view view() const { return text_; }
    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT
    std::size_t size() const { return text_.size(); }
    std::size_t length() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    char operator[](std::size_t i) const { return text_[i]; }
    void clear() { text_.clear(); }

    friend bool operator==(const TShortString& a, std::string_view b) { return a.view() == b; }
    template <std::size_t M>
    friend bool operator==(const TShortString& a, const TShortString<M>& b) { return a.view() == b.view(); }

private:
    void assign(std::string_view s) { text_.assign(s.substr(0, std::min(s.size(), N))); }

    std::string text_;
};

// The common string of the framework: up to 255 characters.
using TString = TShortString<255>;
