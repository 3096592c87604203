#pragma once
// A terminal emulator's screen (libvterm) fed with a program's output, so the
// benchmark can tell when a frame is complete and which text rows it shows.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

class VtScreen {
public:
    VtScreen(int cols, int rows);
    ~VtScreen();
    VtScreen(const VtScreen&) = delete;
    VtScreen& operator=(const VtScreen&) = delete;

    void feed(std::string_view bytes);
    // Where the terminal's answers to the program's queries go (the pty).
    void onAnswer(std::function<void(std::string_view)> answer) { answer_ = std::move(answer); }

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // UTF-8 text of cells [left, left + width) of a row, blanks kept.
    std::string rowText(int row, int left = 0, int width = -1) const;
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
