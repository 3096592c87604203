#pragma once
// Where a dialog that is a list and two buttons puts its parts, from its size
// alone, so that a dialog open while the screen changes size comes back as it
// was: the list and its scroll bar from row `top` to four rows above the
// bottom, and two buttons of twelve centred on the last rows but one.
#include "framework/views/TPoint.h"

class TView;

void placeListDialog(TPoint size, int top, TView* bar, TView* list, TView* first, TView* second);
