#pragma once
// The base of everything on the screen.
//
// Drawing: a view paints its whole area in Draw(), in its own coordinates,
// through WriteLine/WriteBuf/WriteChar/WriteStr. Draw is called only by the
// painter, which walks the view tree from back to front once per flush and
// clips every write to the view and its owners; DrawView() only asks for that
// pass. Views in front therefore cover views behind them, and a shadow darkens
// what lies behind its window.
//
// Events: keyboard and command events travel the focused chain in three
// phases (pre-process views, the current view, post-process views); mouse
// events go to the frontmost view under the pointer; broadcasts reach all.
#include "framework/views/Commands.h"
#include "framework/views/TCommandSet.h"
#include "framework/views/TDrawBuffer.h"
#include "framework/views/TEvent.h"
#include "framework/views/TRect.h"
#include "framework/views/TRepaint.h"
#include "framework/views/ViewConstants.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TGroup;

// A palette: entry n (from 1) is character n-1 of the view.
using TPalette = std::string_view;

class TViewContext;
class Platform;

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // Fields with the framework's meaning.
    TGroup* owner = nullptr;  // not owning
    TPoint origin;            // in the owner's coordinates
    TPoint size;
    TPoint cursor;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmLimitLoY;
    std::uint16_t helpCtx = hcNoContext;
    std::uint16_t state = sfVisible;
    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;

    // Virtual operations.
    virtual void Awaken() {}
    // The second phase of construction, run once when the view is first
    // inserted into a group: what a constructor would build through a
    // virtual (a window's frame, say) is built here, where the most derived
    // class's override is the one called.
    virtual void Setup() {}
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    virtual void ChangeBounds(const TRect& bounds);
    virtual std::size_t DataSize() { return 0; }
    virtual void GetData(void*) {}
    virtual void SetData(const void*) {}
    virtual void Draw();
    virtual void EndModal(std::uint16_t command);
    virtual std::uint16_t Execute() { return cmCancel; }
    virtual std::uint16_t GetHelpCtx();
    virtual TPalette GetPalette() const { return {}; }
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(TEvent& event);
    virtual void SetState(std::uint16_t aState, bool enable);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    virtual bool Valid(std::uint16_t command) { (void)command; return true; }
    virtual void ResetCursor() {}
    virtual void EventError(TEvent&) {}
    // Whether Draw writes every cell of the view, so that what lies behind
    // it need not be painted.
    virtual bool paintsWholeArea() const { return false; }
    // The view at the end of the chain of current subviews that starts
    // here: the one with the cursor. A plain view is its own.
    virtual TView* FocusedLeaf() { return this; }

    // Geometry.
    TRect GetBounds() const;
    TRect GetExtent() const;
    void SetBounds(const TRect& bounds);
    void Locate(TRect& bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    TPoint MakeGlobal(TPoint p) const;
    TPoint MakeLocal(TPoint p) const;
    bool MouseInView(TPoint mouse) const;
    bool ContainsMouse(const TEvent& event) const;

    // State.
    bool GetState(std::uint16_t aState) const { return (state & aState) == aState; }
    void Show();
    void Hide();
    void Select();
    void Focus();
    void MakeFirst();
    void PutInFrontOf(TView* target);
    TView* NextView() const;   // the view behind this one in its owner, or null
    TView* PrevView() const;   // the view in front of this one, or null
    TView* TopView();

    // Drawing.
    void DrawView();
    // What the screen this view is on must repaint; null while the view is
    // in no tree with a screen.
    TRepaint* repaint();
    // Asks for these global cells to be painted again.
    void invalidate(const TRect& globalArea);
    // The view's cells and its shadow's, in global coordinates.
    TRect screenArea() const;
    // The paint pass this view is drawn in, or null outside one.
    TPaintTarget* paintPass();
    // The part of the view the pass in progress paints, in the view's own
    // cells (the whole view outside a pass): a Draw may leave the rest.
    TRect PaintArea();
    // Moves what the view shows on the screen up by lines (down for
    // negative) and asks for the rows that uncovers alone, for a view whose
    // every row moved by as much. False, with nothing done, where the
    // view's cells on the screen are not all its own as last painted
    // (covered in part, cut by an owner, waiting for a repaint): the caller
    // repaints it whole.
    bool ScrollRows(int lines);
    bool Exposed() const { return GetState(sfVisible | sfExposed); }
    std::uint16_t GetColor(std::uint16_t color) const;
    void WriteBuf(int x, int y, int w, int h, const TCell* buf);
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) { WriteBuf(x, y, w, h, buf.data()); }
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteChar(int x, int y, char c, std::uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view str, std::uint8_t color);
    void ShowCursor();
    void HideCursor();
    void SetCursor(int x, int y);

    // Events.
    void ClearEvent(TEvent& event);
    bool EventAvail();
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    void KeyEvent(TEvent& event);
    void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // What the views of this tree share, owned by its root.
    TViewContext& context() const;
    TViewContext* findContext() const;  // null where context() would throw
    // The platform the tree is shown on; throws where its root has none.
    Platform& platform() const;

    static constexpr std::uint8_t shadowAttr = 0x08;
    static constexpr std::uint8_t errorAttr = 0xCF;  // colour for a palette index out of range

    // Commands, in the context's command set.
    bool CommandEnabled(std::uint16_t command) const;
    void EnableCommand(std::uint16_t command);
    void DisableCommand(std::uint16_t command);
    void EnableCommands(std::initializer_list<std::uint16_t> commands);
    void DisableCommands(std::initializer_list<std::uint16_t> commands);
    // The palette in use: apColor, apBlackWhite or apMonochrome.
    int AppPalette() const;

    // Removes the view from its owner at once and destroys it once the
    // current event has been handled, so that callers up the stack that still
    // hold it stay safe.
    static void destroy(TView* view);
    // Destroys what destroy() left in this tree's context.
    void collectGarbage();

protected:
    // The root of a tree that owns a screen returns that screen's repaint.
    virtual TRepaint* ownRepaint() { return nullptr; }
    // The root of a tree returns the context its views share.
    virtual TViewContext* ownContext() { return nullptr; }

private:
    friend class TGroup;
    bool setUp_ = false;
};

// Builds a palette from a byte list.
#define TPALETTE(str) TPalette(str, sizeof(str) - 1)

// The destination of one paint pass: the screen, the global origin of the
// view being drawn and the rectangle (global) its writes are clipped to.
class TPaintTarget {
public:
    explicit TPaintTarget(ScreenBuffer& screen);
    ScreenBuffer& screen;
    TPoint origin;
    TRect clip;

    void darken(const TRect& globalRect, std::uint8_t attr);
};

