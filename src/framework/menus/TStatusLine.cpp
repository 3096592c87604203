/*
 * Draws the keys of the current definition and turns key presses and clicks into commands. Update
 * takes the help context from the view in front and findItems picks the definition, leaving items_
 * as a borrowed pointer into defs_. Draw, itemAt and the key handling walk that list, and Draw and
 * itemAt must count columns alike, or a click would hit another key than the one shown. A key
 * press is rewritten in place, while a mouse release posts a new event.
 */
#include "framework/menus/TStatusLine.h"

#include "framework/menus/TMenuView.h"

namespace {

constexpr char kStatusPalette[] = "\x02\x03\x04\x05\x06\x07";

// Keys a running menu moves and chooses with; the status line does not take them then.
bool menuKey(TKeyCode key) {
    switch (key) {
    case kbEsc: case kbEnter: case kbUp: case kbDown: case kbLeft: case kbRight: case kbHome: case kbEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> aDefs)
    : TView(bounds), defs_(std::move(aDefs)) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    // Update acts only on a changed context, so the list for the starting one must be chosen here.
    findItems();
}

TStatusLine::~TStatusLine() = default;

TPalette TStatusLine::GetPalette() const { return TPALETTE(kStatusPalette); }

std::string TStatusLine::Hint(std::uint16_t) { return {}; }

void TStatusLine::findItems() {
    // Cleared first, so a context that no definition covers leaves the line without keys.
    items_ = nullptr;
    for (TStatusDef* d = defs_.get(); d; d = d->next.get())
        if (d->covers(context_)) {
            items_ = d->items.get();
            return;
        }
}

void TStatusLine::Update() {
    TView* p = TopView();
    std::uint16_t h = p ? p->GetHelpCtx() : hcNoContext;
    if (h != context_) {
        context_ = h;
        findItems();
        DrawView();
    }
}

void TStatusLine::Draw() {
    const std::uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
    const std::uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
    TDrawBuffer b(size.x);
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(cNormal), size.x);
    int i = 0;
    for (const TStatusItem* t = items_; t; t = t->next.get()) {
        if (t->text.empty()) continue;
        int l = CStrLen(t->text);
        // With size.x 80 and i at 70, a text of 8 columns just fits (70 + 8 + 2 = 80); one of 9
        // does not, and since i then becomes 81 no later key is drawn either.
        if (i + l + 2 <= size.x) {
            bool on = CommandEnabled(t->command);
            std::uint16_t color = t == selected_ ? (on ? cSelect : cSelDisabled) : (on ? cNormal : cNormDisabled);
            b.MoveChar(i, ' ', static_cast<std::uint8_t>(color), l + 2);
            b.MoveCStr(i + 1, t->text, color);
        }
        i += l + 2;
    }
    // At i = 77 of 80 the line goes to column 77 and the hint gets column 79 alone; at 78 nothing
    // would be left for it.
    if (size.x - i > 2) {
        std::string hint = Hint(context_);
        if (!hint.empty()) {
            b.MoveChar(i, '\xB3', static_cast<std::uint8_t>(cNormal), 1);  // │
            i += 2;
            b.MoveStr(i, std::string_view(hint).substr(0, static_cast<std::size_t>(size.x - i)),
                      static_cast<std::uint8_t>(cNormal));
        }
    }
    WriteLine(0, 0, size.x, 1, b);
}

TStatusItem* TStatusLine::itemAt(TPoint where) const {
    TPoint p = MakeLocal(where);
    if (p.y < 0 || p.y >= size.y) return nullptr;
    int i = 0;
    for (TStatusItem* t = items_; t; t = t->next.get()) {
        if (t->text.empty()) continue;
        int k = i + CStrLen(t->text) + 2;
        if (k > size.x) return nullptr;  // not drawn, so not there to press
        if (p.x >= i && p.x < k) return t;
        i = k;
    }
    return nullptr;
}

// A disabled command claims nothing, so a later item with the same key may still take it; the text
// is not asked, so keys not shown work too.
bool TStatusLine::claims(const TStatusItem& item, TKeyCode key) const {
    return item.keyCode != kbNoKey && item.keyCode == key && CommandEnabled(item.command);
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        // A second button pressed while this one is followed comes here
        // again through the program's event fetch; it must not start a
        // second, nested loop that would take the only release.
        if (tracking_) {
            ClearEvent(event);
            break;
        }
        tracking_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{tracking_};
        TEvent e = event;
        do {
            TStatusItem* under = itemAt(e.mouse.where);
            if (under != selected_) {
                selected_ = under;
                DrawView();
            }
        } while (MouseEvent(e, evMouseMove));
        // Looked up again from the last event, so the place of the release decides, not that of
        // the press.
        TStatusItem* hit = itemAt(e.mouse.where);
        selected_ = nullptr;
        DrawView();
        if (hit && CommandEnabled(hit->command)) {
            TEvent c = TEvent::command(hit->command);
            PutEvent(c);
        }
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        for (const TStatusItem* t = items_; t; t = t->next.get())
            if (claims(*t, event.keyDown.keyCode)) {
                // This break ends only the search; the event stays a key press for the menu to
                // read.
                if (menuKey(event.keyDown.keyCode) && dynamic_cast<TMenuView*>(TopView())) break;
                // In place, so the key goes on as the command through the same dispatch.
                event.what = evCommand;
                event.message.command = t->command;
                event.message.infoPtr = nullptr;
                return;
            }
        break;
    }
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) DrawView();
        break;
    default:
        break;
    }
}
