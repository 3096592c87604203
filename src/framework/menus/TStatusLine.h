#pragma once
// The status line on the bottom row. It shows the keys of the definition
// whose range holds the current help context, from the left, each as a
// blank, its text and a blank (the part between "~" in the highlight
// colour); a key without text takes no room and one that does not fit whole
// is not drawn, though the position still moves on. When more than two
// columns are left and Hint gives a text, a vertical line, a blank and the
// hint follow, cut at the right edge. Keys of disabled commands are dimmed.
//
// It sees keyboard events before every other view: a key of the current
// definition becomes its command while the command is enabled (keys the
// running menu navigates with are left to the menu). A press on a key shows
// it selected; the release on it posts the command.
#include "framework/menus/TStatusDef.h"
#include "framework/views/TView.h"

#include <memory>
#include <string>

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> aDefs);
    ~TStatusLine() override;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Extra text for a help context; none by default.
    virtual std::string Hint(std::uint16_t aHelpCtx);
    // Re-reads the help context of the view in front; redraws when it changed.
    // The program calls it on every idle pass.
    void Update();

    std::uint16_t Context() const { return context_; }
    const TStatusItem* Items() const { return items_; }

private:
    void findItems();
    TStatusItem* itemAt(TPoint where) const;
    bool claims(const TStatusItem& item, TKeyCode key) const;

    std::unique_ptr<TStatusDef> defs_;
    TStatusItem* items_ = nullptr;     // of the current definition; not owning
    TStatusItem* selected_ = nullptr;  // under a held mouse button
    std::uint16_t context_ = hcNoContext;
    bool tracking_ = false;  // following a held button
};
