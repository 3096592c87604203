#pragma once
// The root of the view tree: owns the screen, the desktop, the menu bar and
// the status line, and the context every view of the tree shares, and runs
// the event loop on the platform it is given.
//
// Construction is two-phase: a derived application's constructor calls
// Init(), which runs, in this order, InitScreen, InitDesktop, InitStatusLine
// and InitMenuBar (so that the derived overrides take part) and inserts the
// desktop, the status line and the menu bar.
#include "framework/base/SafetyPool.h"
#include "framework/program/TViewContext.h"
#include "framework/views/ScreenBuffer.h"
#include "framework/views/TEventQueue.h"
#include "framework/views/TGroup.h"

#include <memory>
#include <stdexcept>
#include <string_view>

class TDeskTop;
class TMenuView;
class TStatusLine;

constexpr int apColor = 0, apBlackWhite = 1, apMonochrome = 2;

class Platform;

// Thrown out of the event loop when the terminal has gone away.
struct TerminalHangup : std::runtime_error {
    TerminalHangup() : std::runtime_error("the terminal hung up") {}
};

class TProgram : public TGroup {
public:
    // The platform outlives the program.
    explicit TProgram(Platform& platform);
    ~TProgram() override;

    // The program's own views, in its tree once Init() has run (Init*
    // store them here); not owning.
    TDeskTop* Desktop = nullptr;
    TMenuView* MenuBar = nullptr;
    TStatusLine* StatusLine = nullptr;

    // Text (code page 437) on standard output, where the terminal expects it
    // while the interface is suspended.
    void PrintStr(std::string_view text);

    virtual void Idle();
    virtual void InitDesktop();
    virtual void InitMenuBar();
    virtual void InitScreen();
    virtual void InitStatusLine();
    virtual void OutOfMemory() {}
    virtual void Run();

    // Checks a newly built view: null when memory is low (after OutOfMemory)
    // or the view is not valid; such a view has been destroyed.
    template <class V>
    std::unique_ptr<V> ValidView(std::unique_ptr<V> p) {
        if (p && !accepts(*p)) p.reset();
        return p;
    }
    TView* ValidView(TView* p);
    // The safety pool spent, or less left than it holds.
    bool LowMemory() const;
    static constexpr std::uint64_t lowMemoryReserve = SafetyPool::kBytes;
    // An allocation failed outright in the event loop (std::bad_alloc): the
    // pool is given up for OutOfMemory's report, the screen drawn anew.
    void MemoryFailed();

    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    void Draw() override;

    // Follows a new terminal size.
    void SetScreenSize(TPoint size);
    // Paints what changed and hands the screen to the platform.
    void flushScreen();
    const ScreenBuffer& screenBuffer() const { return screen_; }
    // Milliseconds until something shown may change by itself, when the
    // wait for input ends for an idle pass; -1: nothing does, wait for input.
    virtual int idleTimeoutMs() const;
    // The longest the screen waits for the input to run dry.
    static constexpr std::int64_t frameIntervalMs = 50;

protected:
    void Init();
    // Whether a new view may be used; OutOfMemory when memory is low.
    bool accepts(TView& p);
    TRepaint* ownRepaint() override { return &repaint_; }
    TViewContext* ownContext() override { return &context_; }

    TRepaint repaint_;  // what the screen must repaint

private:
    TViewContext context_;
    ScreenBuffer screen_;
    TEvent pending_;
    TEventQueue queue_;
    bool waitedDry_ = false;
    bool flushed_ = false;  // a frame has gone out
    bool reportingMemory_ = false;
    std::int64_t lastFlushMs_ = 0;
};
