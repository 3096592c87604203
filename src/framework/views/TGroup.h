#pragma once
// A view that owns subviews, draws them back to front and routes events to
// them: mouse events to the frontmost subview under the pointer; keyboard and
// command events in three phases (ofPreProcess views, the current subview,
// ofPostProcess views); broadcasts to every subview.
#include "framework/views/TView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;

    enum class Phase { focused, preProcess, postProcess };

    TView* current = nullptr;  // the selected subview; not owning
    Phase phase = Phase::focused;
    std::uint16_t endState = 0;

    // Ownership and order. Insert puts the view in front of all others (and
    // centres it when ofCentered asks for that).
    // The group takes the view, which stays reachable by the pointer
    // returned (null for no view).
    template <class V>
    V* Insert(std::unique_ptr<V> p) {
        V* view = p.get();
        InsertBefore(std::unique_ptr<TView>(std::move(p)), First());
        return view;
    }
    void InsertBefore(std::unique_ptr<TView> p, TView* target);  // target null: behind all
    // The same for a view made with new, which the group then owns.
    void Insert(TView* p);
    void InsertBefore(TView* p, TView* target);
    std::unique_ptr<TView> Delete(TView* p);
    TView* First() const;  // frontmost subview
    TView* Last() const;   // backmost subview
    TView* behind(const TView* p) const;
    TView* inFrontOf(const TView* p) const;
    void moveInFrontOf(TView* p, TView* target);
    int count() const { return static_cast<int>(children_.size()); }
    // Subviews from front to back (a copy: safe while the group changes).
    std::vector<TView*> subviews() const;
    TView* FirstThat(const std::function<bool(TView*)>& test) const;
    void ForEach(const std::function<void(TView*)>& action) const;
    TView* FirstMatch(std::uint16_t aState, std::uint16_t aOptions) const;

    // Focus.
    void SetCurrent(TView* p, SelectMode mode);
    void ResetCurrent();
    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);

    // Modal execution.
    std::uint16_t ExecView(TView* p);
    std::uint16_t Execute() override;
    void EndModal(std::uint16_t command) override;

    // Drawing.
    void Draw() override;
    void Redraw() { DrawView(); }
    // Where the group shows its subviews, in its own cells; a group that
    // paints something of its own over them shows them in less.
    virtual TRect subviewArea() const { return GetExtent(); }
    // Whether a visible subview in front of p, or its shadow, covers part
    // of r (the group's cells).
    bool coversInFront(const TView* p, const TRect& r) const;

    // TView
    void ChangeBounds(const TRect& bounds) override;
    std::size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    std::uint16_t GetHelpCtx() override;
    void HandleEvent(TEvent& event) override;
    TView* FocusedLeaf() override { return current ? current->FocusedLeaf() : this; }
    void SetState(std::uint16_t aState, bool enable) override;
    bool Valid(std::uint16_t command) override;
    void EventError(TEvent& event) override;

protected:
    void DrawSubViews();
    // The frontmost visible subview that paints every cell of clip (global
    // cells; at: the group's top left on the screen), if any: what lies
    // behind it there need not be painted.
    std::optional<std::size_t> coverOf(const TRect& clip, TPoint at) const;

private:
    void InsertView(std::unique_ptr<TView> p, TView* target);
    // Takes a subview out of the group without destroying it; who put it
    // in without giving it (ExecView) keeps it.
    TView* Remove(TView* p);
    std::unique_ptr<TView> RemoveView(TView* p);
    void deliver(TView* p, TEvent& event);
    void focusView(TView* p, bool enable);
    void selectView(TView* p, bool enable);

    // Back to front: children_.back() is the frontmost.
    std::vector<std::unique_ptr<TView>> children_;
};
