#pragma once
// The gadgets on the top row, side by side against its right end: date,
// time, free memory.
class TDateView;
class TTimeView;
class TFreeMemView;
class TView;

struct GadgetRow {
    TDateView* date = nullptr;  // subviews of the application; not owning
    TTimeView* time = nullptr;
    TFreeMemView* freeMem = nullptr;

    // Made in the group (the application), on its top row.
    static GadgetRow insertInto(TView& group);
    // Clear of the menu titles (they end at titlesEnd): on a row too narrow
    // for all three the free memory gives way first, then the time, then the
    // date (hidden, they come back when the row is wide enough).
    void place(int rowWidth, int titlesEnd) const;
    void update() const;
    // Milliseconds until one of them may change, -1 for none.
    int msUntilChange() const;
};
