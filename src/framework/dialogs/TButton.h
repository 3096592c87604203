#pragma once
// A push button: its title (with a hot letter between "~") on a face, a
// shadow of half blocks to the right and below, and a press shown by moving
// the face into the shadow. Enter (through the dialog's cmDefault) or Space
// presses it while it has the focus; its hot letter with Alt, or alone when
// no focused view took the key, presses it inside its dialog; so does a
// click. While its command is disabled it is drawn disabled and does nothing.
//
// A bfDefault button is pressed by Enter whatever has the focus, unless
// another button has it: that one then stands in as the default.
#include "framework/views/TView.h"

#include <string>

constexpr std::uint8_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04;

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand, std::uint8_t aFlags);

    std::string title;
    std::uint16_t command;
    std::uint8_t flags;
    bool amDefault;  // pressed by the cmDefault broadcast

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

    // Posts the command (or broadcasts it to the owner with bfBroadcast).
    virtual void Press();
    void MakeDefault(bool enable);
    bool IsDown() const { return down_; }

private:
    void drawState(bool down);
    bool onFace(TPoint local) const;

    void followCommand();

    bool down_ = false;
};
