#pragma once
// Asks for the name of the file an example is saved to: the examples
// folder a plain name goes into, a line for the name, "Guardar" (cmOK) and
// "Cancelar".
#include "framework/dialogs/TDialog.h"

#include <string_view>

class TInputLine;

class TExampleNameDialog : public TDialog {
public:
    // Centred on a desktop of that size, the name already in its line; the
    // folder as shown (code page 437), cut at its start where it is long.
    TExampleNameDialog(TPoint desktopSize, std::string_view name, std::string_view folder);

    TInputLine* input = nullptr;  // a subview; not owning
};
