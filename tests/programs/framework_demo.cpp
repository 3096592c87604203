// A small program on the framework alone, for end-to-end tests in a real
// terminal: two overlapping framed windows with scroll bars over numbered
// lines, a menu bar and a status line.
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "framework/menus/TMenuBar.h"
#include "framework/views/TScrollBar.h"
#include "framework/views/TScroller.h"
#include "framework/menus/TStatusLine.h"
#include "framework/windows/TWindow.h"
#include "framework/platform/terminal/TerminalPlatform.h"
#include "framework/platform/terminal/TerminalSignals.h"

#include <cstdio>
#include <string>

namespace {

// The menu item sends this and Demo::HandleEvent answers it after the base class, so it must
// differ from the framework's own commands.
constexpr std::uint16_t cmNewWindow = 200;

// Lines "Linea 1" ... "Linea n", the line number also in the first column.
class NumberedLines : public TScroller {
public:
    NumberedLines(const TRect& r, TScrollBar* v, int count) : TScroller(r, nullptr, v), count_(count) {
        growMode = gfGrowHiX | gfGrowHiY;
        limit = {30, count};
    }
    // The constructor only stores limit; SetLimit is called with it here, whenever the view
    // becomes exposed and after the base class has updated the state.
    void SetState(std::uint16_t s, bool enable) override {
        TScroller::SetState(s, enable);
        if (enable && (s & sfExposed)) SetLimit(limit.x, limit.y);
    }
    void Draw() override {
        auto normal = static_cast<std::uint8_t>(GetColor(1));
        TDrawBuffer b(size.x);
        for (int y = 0; y < size.y; ++y) {
            // One buffer serves every row, so it is blanked first; otherwise a row past the last
            // line would repeat the one above.
            b.MoveChar(0, ' ', normal, size.x);
            // delta.y is the scroll offset and lines count from 1: with delta.y 10, the top row
            // shows "Linea 11". Window "Dos" has 12 inner rows and 8 lines, so its last four stay
            // blank.
            int n = delta.y + y + 1;
            if (n <= count_) b.MoveStr(0, "Linea " + std::to_string(n), normal);
            WriteLine(0, y, size.x, 1, b);
        }
    }

private:
    int count_;
};

class DemoWindow : public TWindow {
public:
    DemoWindow(const TRect& r, std::string_view aTitle, int aNumber, int lines) : TWindow(r, aTitle, aNumber) {
        options |= ofTileable;
        // The bar is made before the scroller, which takes it in its constructor.
        TScrollBar* bar = StandardScrollBar(sbVertical | sbHandleKeyboard);
        TRect inner = GetExtent();
        // Leaves one cell for the frame on each side: the 40x12 window "Uno" gets a 38x10
        // interior.
        inner.Grow(-1, -1);
        Insert(new NumberedLines(inner, bar, lines));
    }
};

class Demo : public TApplication {
public:
    explicit Demo(Platform& platform) : TApplication(platform) {
        // Called from this constructor's body, where virtual calls already reach Demo's overrides;
        // from the base constructor they would not. Desktop is used only after it.
        Init();
        Desktop->Insert(new DemoWindow(TRect(2, 1, 42, 13), "Uno", 1, 50));
        Desktop->Insert(new DemoWindow(TRect(20, 6, 70, 20), "Dos", 2, 8));
    }
    void InitStatusLine() override {
        TRect r = GetExtent();
        // Keeps just the bottom row: on a screen 25 rows high, a.y becomes 24 and b.y stays 25.
        r.a.y = r.b.y - 1;
        StatusLine = new TStatusLine(
            r, NewStatusDef(0, 0xFFFF,
                            NewStatusKey("~Alt-X~ Salir", kbAltX, cmQuit,
                            NewStatusKey("~F5~ Zoom", kbF5, cmZoom,
                            NewStatusKey("~F6~ Sig", kbF6, cmNext,
                            NewStatusKey("~Esc~ Cerrar", kbEsc, cmClose,
                            NewStatusKey("", kbCtrlF5, cmResize)))))));
    }
    void InitMenuBar() override {
        TRect r = GetExtent();
        r.b.y = r.a.y + 1;
        MenuBar = new TMenuBar(
            r, NewMenu(NewSubMenu("~V~entanas", hcNoContext,
                                  NewMenu(NewItem("~M~osaico", "", kbNoKey, cmTile, hcNoContext,
                                          NewItem("~C~ascada", "", kbNoKey, cmCascade, hcNoContext,
                                          NewLine(
                                          NewItem("~N~ueva", "F3", kbF3, cmNewWindow, hcNoContext))))))));
    }
    void HandleEvent(TEvent& e) override {
        // The base class goes first, so only a cmNewWindow it has left uncleared is answered
        // below. Each one adds another window at the same place, and ClearEvent marks the command
        // as handled.
        TApplication::HandleEvent(e);
        if (e.what == evCommand && e.message.command == cmNewWindow) {
            Desktop->Insert(new DemoWindow(TRect(10, 4, 40, 14), "Otra", 3, 20));
            ClearEvent(e);
        }
    }
};

} // namespace

int main() {
    std::string error;
    auto platform = openTerminalPlatform(error);
    if (!platform) {
        std::fprintf(stderr, "framework_demo: %s\n", error.c_str());
        return 1;
    }
    // Demo lives only inside this block, so it is destroyed before platform->shutdown(), whether
    // Run() returns or a hang-up is thrown. The exception is swallowed so that both ways out go
    // through the same shutdown.
    try {
        Demo demo(*platform);
        demo.Run();
    } catch (const TerminalHangup&) {
    }
    platform->shutdown();
    // Comes after the shutdown because dieOf() is to end the process by the signal that asked for
    // it; status 0 is for an ordinary quit.
    if (const int sig = TerminalSignals::endRequested()) TerminalSignals::dieOf(sig);
    return 0;
}
