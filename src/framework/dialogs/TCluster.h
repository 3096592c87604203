#pragma once
// A set of choices drawn one per row, in columns when the rows run out,
// each with its marker before it: the base of check boxes and radio buttons.
// Up/Down/Left/Right move among the items, Space presses the focused one,
// an item's hot letter (with Alt, alone once no focused view took it, or
// alone while the cluster has the focus) focuses and presses it, and so
// does a click. An item can be disabled alone: it is drawn dimmed and
// cannot be reached or pressed. Its data record is its value, a 16-bit word.
#include "framework/views/TView.h"

#include <string>
#include <vector>

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> aStrings);

    std::vector<std::string> strings;  // code page 437, "~" around the hot letter
    std::uint16_t value = 0;
    int sel = 0;  // the focused item
    std::uint32_t enableMask = 0xFFFFFFFF;  // bit n: item n can be chosen

    bool ButtonState(int item) const { return item >= 0 && item < 32 && (enableMask & (1u << item)) != 0; }
    void SetButtonState(int item, bool enable);

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;
    std::size_t DataSize() override { return sizeof value; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // What the marker of an item shows, and what pressing it does.
    virtual bool Mark(int item) const = 0;
    virtual void Press(int item) = 0;
    // Moving the focus to an item (radio buttons choose it on the way).
    virtual void MovedTo(int item) { (void)item; }

protected:
    // The marker's frame and the mark inside it, e.g. " [ ] " and 'X'.
    void drawBox(std::string_view icon, char marker);
    virtual std::string_view icon() const = 0;
    virtual char markChar() const = 0;

private:
    int columnWidth(int column) const;
    int columnX(int column) const;
    int findSel(TPoint local) const;
    void moveSel(int to);
};
