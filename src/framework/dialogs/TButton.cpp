#include "framework/dialogs/TButton.h"

#include "framework/views/TGroup.h"
#include "framework/menus/TMenuItem.h"

#include <algorithm>
#include <cctype>

namespace {

// normal, default, selected, disabled, three shortcut colours, shadow
constexpr char kButtonPalette[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
constexpr char kShadowTop = '\xDC';     // ▄
constexpr char kShadowSide = '\xDB';    // █
constexpr char kShadowBottom = '\xDF';  // ▀

} // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand, std::uint8_t aFlags)
    : TView(bounds), title(aTitle), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!CommandEnabled(aCommand)) state |= sfDisabled;
}

void TButton::followCommand() {
    if (GetState(sfDisabled) == CommandEnabled(command)) SetState(sfDisabled, !CommandEnabled(command));
}

TPalette TButton::GetPalette() const { return TPALETTE(kButtonPalette); }

void TButton::Draw() {
    std::uint16_t color;
    if (GetState(sfDisabled)) color = GetColor(0x0404);
    else if (GetState(sfFocused)) color = GetColor(0x0703);
    else if (amDefault) color = GetColor(0x0602);
    else color = GetColor(0x0501);
    const auto face = static_cast<std::uint8_t>(color);
    const auto shadow = static_cast<std::uint8_t>(GetColor(8));
    const int w = size.x;
    const int faceRows = std::max(size.y - 1, 1);
    const int titleRow = std::max(size.y / 2 - 1, 0);
    const int left = down_ ? 1 : 0;  // pressed, the face sits in the shadow
    TDrawBuffer b(w);
    for (int y = 0; y < faceRows; ++y) {
        b.MoveChar(0, ' ', face, w);
        if (y == titleRow) {
            int l = CStrLen(title);
            int x = (flags & bfLeftJust) ? 1 : std::max((w - 1 - l) / 2, 0);
            b.MoveCStr(left + x, std::string_view(title), color);
        }
        // The shadow goes on last, so a long title stops at it.
        if (down_) b.MoveChar(0, ' ', shadow, 1);
        else b.MoveChar(w - 1, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
        WriteLine(0, y, w, 1, b);
    }
    if (size.y >= 2) {
        if (down_) {
            b.MoveChar(0, ' ', shadow, w);
        } else {
            b.MoveChar(0, ' ', shadow, 1);
            b.MoveChar(1, kShadowBottom, shadow, w - 1);
        }
        WriteLine(0, size.y - 1, w, 1, b);
    }
}

void TButton::drawState(bool down) {
    down_ = down;
    DrawView();
}

bool TButton::onFace(TPoint local) const {
    return local.x >= 0 && local.x < size.x && local.y >= 0 && local.y < std::max(size.y - 1, 1);
}

void TButton::Press() {
    if (flags & bfBroadcast) {
        if (!owner) return;
        TEvent e = TEvent::broadcast(command, this);
        owner->HandleEvent(e);
    } else {
        TEvent e = TEvent::command(command);
        PutEvent(e);
    }
}

void TButton::MakeDefault(bool enable) {
    if (flags & bfDefault) return;
    if (owner) {
        TEvent e = TEvent::broadcast(enable ? cmGrabDefault : cmReleaseDefault, this);
        owner->HandleEvent(e);
    }
    amDefault = enable;
    DrawView();
}

void TButton::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Made before its dialog joined a tree, it learns that tree's commands
    // when it comes on screen.
    if ((aState & (sfExposed | sfActive)) && enable) followCommand();
    if (aState & (sfSelected | sfActive | sfDisabled)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && GetState(sfDisabled)) {
        ClearEvent(event);
        return;
    }
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        TEvent e = event;
        bool down = false;
        do {
            bool in = onFace(MakeLocal(e.mouse.where));
            if (in != down) {
                down = in;
                drawState(down);
            }
        } while (MouseEvent(e, evMouseMove | evMouseAuto));
        if (down) {
            drawState(false);
            Press();
        }
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        if (GetState(sfDisabled)) break;
        const char hot = HotLetterOf(title);
        const auto ch = event.keyDown.charCode();
        const bool postPhase = owner && owner->phase == TGroup::Phase::postProcess;
        const bool letter = hot && ch != 0 && ch < 0x80 && std::toupper(ch) == static_cast<unsigned char>(hot);
        if ((hot && event.keyDown.keyCode == GetAltCode(hot)) || (postPhase && letter) ||
            (GetState(sfFocused) && ch == ' ')) {
            Press();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            if (amDefault && !GetState(sfDisabled)) {
                Press();
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (flags & bfDefault) {
                amDefault = event.message.command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged:
            followCommand();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}
