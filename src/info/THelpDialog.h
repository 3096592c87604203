#pragma once
// One help page as a dialog: its rows in a THelpText that scrolls when the
// page is shown smaller than it was made, with the page's scroll bars on
// its frame and its "Seguir" button, if any, centred on its last rows, where
// they can always be reached. In a sequence of pages Alt+← goes back a page
// and Alt+→ on to the next.
#include "framework/dialogs/TDialog.h"
#include "info/HelpPage.h"

class TButton;
class TScrollBar;
class THelpText;

class THelpDialog : public TDialog {
public:
    // What ExecuteDialog gives back when the reader goes back a page.
    static constexpr std::uint16_t cmHelpBack = 114;

    THelpDialog(const HelpPage& page, bool hasPrevious, bool continues);

    void ChangeBounds(const TRect& bounds) override;
    // Its own layout keeps the rows and the button inside the frame; its
    // scroll bars stand on the frame.
    TRect subviewArea() const override { return GetExtent(); }
    void HandleEvent(TEvent& event) override;

    THelpText* text() const { return text_; }

private:
    void layOut();

    bool hasPrevious_, continues_;
    THelpText* text_ = nullptr;      // subviews; not owning
    TScrollBar* across_ = nullptr;
    TScrollBar* down_ = nullptr;
    TButton* button_ = nullptr;
};
