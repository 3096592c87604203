#pragma once
// What the menu bar and the drop-down boxes share: the menu they show, the
// highlighted item, the colours, and the modal loop that runs a menu.
//
// A menu runs as a nest of modal loops, one per open level: the bar's loop
// opens a box with its owner's ExecView and waits for it, the box may open a
// nested box the same way. Each loop returns the chosen command (0 for
// none). An event that belongs to an outer level (a key for the bar, a mouse
// action in a parent menu) makes the inner loop end and put the event back,
// so the outer loop takes it up next.
#include "framework/menus/TMenu.h"
#include "framework/views/TView.h"

#include <memory>
#include <vector>

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu = nullptr, TMenuView* aParentMenu = nullptr);

    TMenu* menu = nullptr;             // not owning
    TMenuView* parentMenu = nullptr;   // not owning; the level that opened this one
    TMenuItem* current = nullptr;      // the highlighted item while the menu runs

    // The modal loop: returns the chosen command, or 0.
    std::uint16_t Execute() override;
    std::uint16_t GetHelpCtx() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // The enabled item of this menu whose hot letter is ch (either case), or null.
    TMenuItem* FindItem(char ch) const;
    // The item with this hot key anywhere in the whole tree, or null.
    TMenuItem* HotKey(TKeyCode keyCode);
    // Where the item sits, in this view's coordinates.
    virtual TRect GetItemRect(const TMenuItem* item) const = 0;
    // A box for a submenu; bounds give its top left corner and the corner it
    // must not pass (in the owner's coordinates).
    virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
    // The bar lays its items out in a row, boxes in a column.
    virtual bool IsHorizontal() const { return false; }
    TMenuView* TopMenu();
    // Where the submenu of an item of this menu opens (SubMenuOrigin).
    TPoint SubMenuAt(const TMenuItem* item) const { return SubMenuOrigin(item); }

    // Brings the item into view, for a menu that shows only part of its items.
    virtual void MakeVisible(const TMenuItem* item) { (void)item; }
    // The item under a point of this view (its coordinates), or null; a menu
    // that scrolls may scroll towards the point first when asked to.
    virtual TMenuItem* ItemAt(TPoint local, bool scroll);

    // Colour pairs (low byte text, high byte shortcut letter) of an item.
    std::uint16_t ItemColor(const TMenuItem* item, bool selected) const;

protected:
    std::vector<TMenuItem*> Items() const;
    // Where a submenu of item opens: its top left corner in the owner's coordinates.
    virtual TPoint SubMenuOrigin(const TMenuItem* item) const;

private:
    enum class Action { none, select, leave };

    TMenuItem* startItem() const;
    TMenuItem* step(TMenuItem* from, int direction) const;
    void trackMouse(TPoint where, bool scroll);
    bool mouseOnOpener(TPoint where) const;
    bool mouseInParents(TPoint where) const;
    Action onKey(TEvent& event, std::uint16_t& result, bool& autoSelect);
    std::uint16_t openSubMenu(TMenuItem* item, bool& escaped);

    bool escaped_ = false;  // the last run ended with Esc
};
