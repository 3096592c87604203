#pragma once
// A terminal emulator's screen (libvterm) fed with a program's output: what
// the tests and the benchmark read a terminal program's screen through. Its
// answers to the program's queries go wherever onAnswer says.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

struct CellInfo {
    std::string text;  // UTF-8; " " for an empty cell
    int fg = -1;       // palette index 0-255, -1 for the terminal's default
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

class VtScreen {
public:
    VtScreen(int cols, int rows);
    ~VtScreen();
    VtScreen(const VtScreen&) = delete;
    VtScreen& operator=(const VtScreen&) = delete;

    void feed(std::string_view bytes);
    void onAnswer(std::function<void(std::string_view)> answer) { answer_ = std::move(answer); }
    void resize(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    CellInfo cell(int col, int row) const;
    // UTF-8 text of cells [left, left + width) of a row, blanks kept.
    std::string rowText(int row, int left = 0, int width = -1) const;
    struct Position {
        int col = 0, row = 0;
    };
    Position cursor() const;
    // A fingerprint of every cell's character and colours.
    std::uint64_t hash() const;
    // How often the terminal moved a block of rows (scrolled) for the program.
    int scrolls() const { return scrolls_; }

private:
    static void answerThunk(const char* s, std::size_t len, void* user);

    int cols_, rows_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::function<void(std::string_view)> answer_;
    int scrolls_ = 0;
};
