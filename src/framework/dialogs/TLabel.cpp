/*
 * Shows a caption for another view and passes the focus on to it. A click or the hot letter calls
 * focusLink, while the focus broadcasts about the linked view switch the lit colours.
 */
#include "framework/dialogs/TLabel.h"

#include "framework/views/TGroup.h"
#include "framework/menus/TMenuItem.h"

#include <cctype>

namespace {

// normal, lit, hot letter normal, hot letter lit
constexpr char kLabelPalette[] = "\x07\x08\x09\x09";

} // namespace

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink) : TStaticText(bounds, aText), link(aLink) {
    // The early pass catches Alt with the letter; the late pass is needed for the letter alone.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const { return TPALETTE(kLabelPalette); }

void TLabel::Draw() {
    // The low byte picks the colour of the text, the high byte that of the hot letter: 0x0402
    // means palette entries 2 and 4.
    const std::uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(color), size.x);
    b.MoveCStr(1, text, color);
    WriteLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink() {
    if (link && (link->options & ofSelectable) && !link->GetState(sfDisabled)) link->Focus();
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        focusLink();
        ClearEvent(event);
        break;
    case evKeyDown: {
        const char hot = HotLetterOf(text);
        if (!hot) break;
        const auto ch = event.keyDown.charCode();
        // A bare letter counts only in the late pass, so that a focused input line can take it as
        // text first.
        const bool postPhase = owner && owner->phase == TGroup::Phase::postProcess;
        const bool letter = ch != 0 && ch < 0x80 && std::toupper(ch) == static_cast<unsigned char>(hot);
        if (event.keyDown.keyCode == GetAltCode(hot) || (postPhase && letter)) {
            focusLink();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if ((event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) && link &&
            event.message.infoPtr == link) {
            // Read from the control itself, so either broadcast leaves the label in step with it.
            light = link->GetState(sfFocused);
            DrawView();
        }
        break;
    default:
        break;
    }
}
