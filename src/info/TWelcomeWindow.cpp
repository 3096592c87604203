#include "info/TWelcomeWindow.h"

#include "framework/dialogs/TStaticText.h"

#include <algorithm>
#include <climits>

TWelcomeWindow::TWelcomeWindow(const TRect& bounds, std::vector<Block> blocks)
    : TWindow(bounds, "", 0), blocks_(std::move(blocks)) {
    options = 0;
    flags = 0;
    for (const Block& b : blocks_) {
        texts_.push_back(Insert(std::make_unique<TStaticText>(TRect(1, 1, 1, 1), b.text)));
    }
    layOut();
}

void TWelcomeWindow::ChangeBounds(const TRect& bounds) {
    TWindow::ChangeBounds(bounds);
    layOut();
}

// From the size alone, so that the texts come back as they were whatever
// sizes the window went through: each text as wide as the inside less one
// column on the right, as tall as its wrapped lines and its own blank rows;
// the column centred in the inside's height (top row kept blank), cut at the
// bottom frame.
void TWelcomeWindow::layOut() {
    const int width = std::max(0, size.x - 3);
    const int inside = std::max(0, size.y - 2);
    std::vector<int> heights;
    int total = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        int lines = static_cast<int>(TStaticText::Layout(texts_[i]->text, width, INT_MAX).size());
        heights.push_back(lines + b.blankAfter);
        total += b.gapBefore + heights.back();
    }
    int y = 1 + std::max(1, (inside - total) / 2);
    if (total + 1 > inside) y = 1;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        y += blocks_[i].gapBefore;
        const int top = std::min(y, size.y - 1);
        const int bottom = std::max(top, std::min(y + heights[i], size.y - 1));
        TRect r(1, top, 1 + width, bottom);
        if (!(r == texts_[i]->GetBounds())) texts_[i]->ChangeBounds(r);
        y += heights[i];
    }
}
