#include "framework/program/TViewContext.h"

#include "framework/views/TView.h"

TViewContext::TViewContext() = default;

TViewContext::~TViewContext() { collectGarbage(); }

TCommandSet TViewContext::initialCommands() {
    TCommandSet s;
    s.enableAll();
    for (auto c : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) s.disable(c);
    return s;
}

void TViewContext::collectGarbage() {
    // A view destroyed here may hand others over: until none is left.
    while (!graveyard.empty()) {
        auto dead = std::move(graveyard);
        graveyard.clear();
    }
}
