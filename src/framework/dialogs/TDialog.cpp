/*
 * Paints a framed window's contents and border separately, and turns keys and commands into the
 * end of a modal run. Draw clips the subviews to the rectangle from subviewArea, then has the
 * frame paint the four edges. HandleEvent lets TWindow act first, then posts Esc as cmCancel and
 * Enter as cmDefault; a closing command reaches EndModal while the dialog is modal.
 */
#include "framework/dialogs/TDialog.h"

namespace {

// 32 entries each: gray dialogs take application entries 32-63, blue ones
// 64-95, cyan ones 96-127.
constexpr char kGrayDialog[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
constexpr char kBlueDialog[] =
    "\x40\x41\x42\x43\x44\x45\x46\x47\x48\x49\x4A\x4B\x4C\x4D\x4E\x4F"
    "\x50\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D\x5E\x5F";
constexpr char kCyanDialog[] =
    "\x60\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F"
    "\x70\x71\x72\x73\x74\x75\x76\x77\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F";

} // namespace

TDialog::TDialog(const TRect& bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    // These are set after TWindow's constructor has run, so they replace whatever it chose.
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

// Falls back to the whole extent without a frame of its own or with a side under 2 cells; Draw
// takes that as the sign to leave the painting to TWindow. A 40 by 10 dialog gives (1,1)-(39,9).
TRect TDialog::subviewArea() const {
    if (!frame || frame->owner != this || size.x < 2 || size.y < 2) return GetExtent();
    return TRect(1, 1, size.x - 1, size.y - 1);
}

void TDialog::Draw() {
    TPaintTarget* t = paintPass();
    const TRect inside = subviewArea();
    if (!t || inside == GetExtent()) {
        TWindow::Draw();
        return;
    }
    const TRect saveClip = t->clip;
    const TPoint o = t->origin;
    t->clip.Intersect(TRect(o + inside.a, o + inside.b));
    if (!t->clip.Empty()) DrawSubViews();
    // Then the border alone, a side at a time.
    const TRect sides[] = {TRect(o.x, o.y, o.x + size.x, o.y + 1), TRect(o.x, o.y + size.y - 1, o.x + size.x, o.y + size.y),
                           TRect(o.x, o.y + 1, o.x + 1, o.y + size.y - 1),
                           TRect(o.x + size.x - 1, o.y + 1, o.x + size.x, o.y + size.y - 1)};
    // The frame paints relative to its own origin. The target outlives this call, so origin and
    // clip are put back at the end.
    t->origin = o + frame->origin;
    for (const TRect& side : sides) {
        t->clip = saveClip;
        t->clip.Intersect(side);
        if (!t->clip.Empty()) frame->Draw();
    }
    t->origin = o;
    t->clip = saveClip;
}

TPalette TDialog::GetPalette() const {
    switch (palette) {
    case dpBlueDialog: return TPALETTE(kBlueDialog);
    case dpCyanDialog: return TPALETTE(kCyanDialog);
    default: return TPALETTE(kGrayDialog);
    }
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc) {
            TEvent e = TEvent::command(cmCancel);
            PutEvent(e);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            TEvent e = TEvent::broadcast(cmDefault);
            PutEvent(e);
            ClearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
            // What was entered is kept for the history buttons' lists.
            if (GetState(sfModal)) {
                // Handled at once rather than posted, so that the texts are recorded before
                // EndModal below.
                TEvent record = TEvent::broadcast(cmRecordHistory);
                HandleEvent(record);
            }
            [[fallthrough]];
        case cmCancel:
        case cmYes:
        case cmNo:
            // A dialog that is not modal leaves the command uncleared.
            if (GetState(sfModal)) {
                EndModal(event.message.command);
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool TDialog::Valid(std::uint16_t command) {
    // Cancelling never needs the subviews' consent.
    return command == cmCancel || TWindow::Valid(command);
}
