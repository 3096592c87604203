#pragma once
// A window for a modal exchange: movable, with a close icon, neither
// resizable nor zoomable, without a number. Esc and the close icon end it
// with cmCancel, Enter presses the default button (the cmDefault broadcast),
// and cmOK, cmCancel, cmYes and cmNo end its modal run with that command;
// cmOK first broadcasts cmRecordHistory, so that history buttons keep what
// their input lines hold.
// Its data record is its subviews' records in order (TGroup's SetData/GetData).
#include "framework/windows/TWindow.h"

constexpr int dpBlueDialog = 0, dpCyanDialog = 1, dpGrayDialog = 2;

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view aTitle);

    // `palette` (inherited) selects dpBlueDialog, dpCyanDialog or dpGrayDialog.
    // The views inside stay inside the frame when the dialog is shown smaller
    // than it was made.
    void Draw() override;
    TRect subviewArea() const override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    bool Valid(std::uint16_t command) override;
};
