#pragma once
#include "framework/views/TRect.h"

#include <memory>

class TWindow;
struct Credits;

// The window that fills the desktop behind all others, with the product
// line, the version, the notices and the credits. It cannot be selected,
// moved, sized or closed. Bounds in desktop coordinates.
std::unique_ptr<TWindow> newWelcomeWindow(const Credits& credits, const TRect& bounds = TRect(0, 0, 80, 23));
