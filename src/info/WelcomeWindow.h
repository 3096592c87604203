#pragma once
class TWindow;

// The window that fills the desktop behind all others, with the product
// line, the version, the notices and the credits. It cannot be selected,
// moved, sized or closed.
TWindow* newWelcomeWindow();
