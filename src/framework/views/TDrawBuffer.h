#pragma once
// One row (or a few) of cells that a view fills and then writes out.
#include "framework/views/ScreenBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TDrawBuffer {
public:
    explicit TDrawBuffer(int size = 512);
    // A view's rows live in its cells: a copy would be a second row.
    TDrawBuffer(const TDrawBuffer&) = delete;
    TDrawBuffer& operator=(const TDrawBuffer&) = delete;

    // count copies of ch (0 keeps the character) in attr (0 keeps the attribute).
    void MoveChar(int indent, char ch, std::uint8_t attr, int count);
    // The text's characters in attr (0 keeps the attribute); returns cells written.
    int MoveStr(int indent, std::string_view str, std::uint8_t attr);
    // As MoveStr, but each "~" switches between the low and the high byte of
    // attrs and takes no cell.
    int MoveCStr(int indent, std::string_view str, std::uint16_t attrs);
    // Characters from source in attr (0 keeps each cell's attribute).
    void MoveBuf(int indent, const TCell* source, std::uint8_t attr, int count);
    void putAttribute(int indent, std::uint8_t attr);
    void putChar(int indent, char ch);

    int size() const { return size_; }
    const TCell* data() const { return cells_; }
    TCell& operator[](int i) { return cells_[i]; }
    const TCell& operator[](int i) const { return cells_[i]; }

private:
    // Every view draws through one of these on every frame: a row as wide
    // as most screens stays on the stack, a wider one goes to the heap.
    static constexpr int kInline = 256;
    int size_;
    TCell* cells_;
    alignas(TCell) std::byte inline_[kInline * sizeof(TCell)];  // cells made as the size asks
    std::vector<TCell> heap_;
};

// Length of a text without its "~" marks.
int CStrLen(std::string_view s);
