#pragma once
// The menu bar on the top row: its titles from column 1, each between two
// blanks; on a row too narrow for that, from column 0 with one blank between
// them, and a title that still does not fit is left out. It owns its menu tree. F10 (cmMenu) enters it at the first title,
// Alt with a title's hot letter opens that title, a press on it opens it;
// the hot key of any item in the tree posts that item's command while the
// command is enabled. The command chosen in the menu is posted as well.
#include "framework/menus/TMenuView.h"

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu);
    ~TMenuBar() override;

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;
    void HandleEvent(TEvent& event) override;
    bool IsHorizontal() const override { return true; }
    // The column after the last title shown: the bar's row is free from there.
    int TitlesEnd() const;

protected:
    TPoint SubMenuOrigin(const TMenuItem* item) const override;

private:
    void run(TEvent& trigger);
    bool compact() const;

    std::unique_ptr<TMenu> ownedMenu_;
};
