#pragma once
// A root group that stands in for the program in view tests: scripted
// input, a queue for what views put back, the status line offered keys
// first, and a palette whose entry n is n, so a drawn attribute reads as the
// application palette entry it came from.
#include "framework/program/TViewContext.h"
#include "framework/views/TGroup.h"
#include "framework/menus/TStatusLine.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class ScriptedRoot : public TGroup {
public:
    explicit ScriptedRoot(TPoint extent = {80, 25}) : TGroup(TRect(0, 0, extent.x, extent.y)) {
        state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
        options = 0;
        for (int i = 1; i <= 127; ++i) palette_.push_back(static_cast<char>(i));
    }

    // Input, in order: events, and steps run when the loop reaches them.
    using Step = std::variant<TEvent, std::function<void()>>;
    std::deque<Step> script;
    std::deque<TEvent> pending;           // put back by views; read first
    TStatusLine* statusLine = nullptr;    // offered keys before anyone else
    std::vector<std::uint16_t> commands;  // commands that reached the root unhandled
    int dryReads = 0;                     // reads after the script ran out

    void key(TKeyCode k) { script.emplace_back(TEvent::key(k)); }
    void mouse(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton) {
        TEvent e;
        e.what = what;
        e.mouse.where = where;
        e.mouse.buttons = buttons;
        script.emplace_back(e);
    }
    void click(TPoint where) {
        mouse(evMouseDown, where);
        mouse(evMouseUp, where);
    }
    void command(std::uint16_t c) { script.emplace_back(TEvent::command(c)); }
    void then(std::function<void()> step) { script.emplace_back(std::move(step)); }

    TPalette GetPalette() const override { return palette_; }

    void GetEvent(TEvent& e) override {
        if (!pending.empty()) {
            e = pending.front();
            pending.pop_front();
        } else {
            while (!script.empty() && std::holds_alternative<std::function<void()>>(script.front())) {
                auto step = std::get<std::function<void()>>(script.front());
                script.pop_front();
                step();
            }
            if (!script.empty()) {
                e = std::get<TEvent>(script.front());
                script.pop_front();
            } else {
                // A modal loop still waiting: let it go with Esc and a release
                // far away, and fail the test.
                if (dryReads++ == 0) ADD_FAILURE() << "a modal loop read past the end of the script";
                e = dryReads % 2 ? TEvent::key(kbEsc) : TEvent{};
                if (!(dryReads % 2)) {
                    e.what = evMouseUp;
                    e.mouse.where = {-100, -100};
                }
            }
        }
        if (statusLine && e.what == evKeyDown) statusLine->HandleEvent(e);
    }

    void PutEvent(TEvent& e) override { pending.push_back(e); }

    // Handles input as the program's loop would, until none is left.
    void run() {
        while (!script.empty() || !pending.empty()) {
            if (pending.empty() && std::holds_alternative<std::function<void()>>(script.front())) {
                auto step = std::get<std::function<void()>>(script.front());
                script.pop_front();
                step();
                continue;
            }
            TEvent e;
            GetEvent(e);
            HandleEvent(e);
            if (e.what == evCommand) commands.push_back(e.message.command);
            collectGarbage();
        }
    }

    ScreenBuffer paint() {
        ScreenBuffer s(size.x, size.y);
        TPaintTarget t(s);
        screen.pass = &t;
        Draw();
        screen.pass = nullptr;
        return s;
    }

    TRepaint screen;  // what the views asked to repaint

    // Row y of a fresh paint, columns [from, from+n).
    std::string text(int y, int from = 0, int n = -1) {
        ScreenBuffer s = paint();
        return slice(s.rowText(y), from, n);
    }

    static std::string slice(const std::string& utf8, int from, int n) {
        // rowText is UTF-8: walk by code points.
        std::string out;
        int col = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            std::size_t len = 1;
            auto c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0xF0) len = 4;
            else if (c >= 0xE0) len = 3;
            else if (c >= 0xC0) len = 2;
            if (col >= from && (n < 0 || col < from + n)) out.append(utf8, i, len);
            i += len;
            ++col;
        }
        return out;
    }

    // What its views share, as a program's would be.
    TViewContext shared;

protected:
    TRepaint* ownRepaint() override { return &screen; }
    TViewContext* ownContext() override { return &shared; }

private:
    std::string palette_;
};

// Attribute of one cell in a fresh paint.
inline std::uint8_t attrAt(ScriptedRoot& root, int x, int y) { return root.paint().at(x, y).attr; }
