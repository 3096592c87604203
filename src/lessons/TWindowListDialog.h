#pragma once
// "Ventanas > Lista...": every window on the desktop that can be selected,
// by number and title, front to back. Enter, a double click or "Ir" ends it
// with cmOK and the chosen window (the caller brings it to the front); Supr
// or "Cerrar" closes the focused window and takes it off the list.
#include "framework/dialogs/TDialog.h"

#include <vector>

class TGroup;
class TListBox;
class TScrollBar;

class TWindowListDialog : public TDialog {
public:
    // Sized to fit the list within `desk`, which it lists.
    explicit TWindowListDialog(TGroup* desk);

    // The window focused in the list, or null when there is none.
    TWindow* Chosen() const;
    const std::vector<TWindow*>& Windows() const { return windows_; }

    void HandleEvent(TEvent& event) override;

private:
    void fill();
    void closeFocused();

    std::vector<TWindow*> windows_;  // not owning: the desktop's
    TListBox* list_ = nullptr;
};
