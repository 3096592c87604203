#pragma once
// The name of a control, drawn before or above it: its hot letter (between
// "~") with Alt, or alone when no focused view took the key, and a click on
// the label give the control the focus. It is lit while its control has it.
#include "framework/dialogs/TStaticText.h"

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string_view aText, TView* aLink);

    TView* link;  // not owning; a sibling in the same dialog
    bool light = false;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

private:
    void focusLink();
};
