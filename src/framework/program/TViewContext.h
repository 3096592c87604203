#pragma once
// What the views of one tree share: the program at its root and the
// platform it runs on, the command set, the view running modally, the drag in
// progress, the shadows and the palette in use, the input lines' histories
// and the views waiting to be destroyed. The root of the tree owns it (a
// program, or a test's stand-in root); a view reaches it through its owners,
// as it reaches the repaint.
#include "framework/dialogs/THistoryList.h"
#include "framework/views/TCommandSet.h"
#include "framework/views/TPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class Platform;
class TProgram;
class TView;

class TViewContext {
public:
    TViewContext();
    ~TViewContext();
    TViewContext(const TViewContext&) = delete;
    TViewContext& operator=(const TViewContext&) = delete;

    // The framework's initial commands: all but those of a window in front.
    static TCommandSet initialCommands();

    TProgram* program = nullptr;  // the root, when it is a program
    Platform* platform = nullptr; // the machine the tree is shown on, when known

    TCommandSet commands = initialCommands();
    bool commandsChanged = false;
    TView* topView = nullptr;  // the view running modally, if any
    int dragDepth = 0;         // > 0 while a view is dragged (keys come straight to it)
    TPoint shadowSize{2, 1};   // {0,0} on a monochrome screen
    int palette = 0;                // apColor, apBlackWhite or apMonochrome
    THistoryList histories;

    // Views taken out of the tree, destroyed once the current event is done.
    std::vector<std::unique_ptr<TView>> graveyard;
    void collectGarbage();
};
