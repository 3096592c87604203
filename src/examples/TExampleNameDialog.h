#pragma once
// Asks for the name of the file an example is saved to: a line for the
// name, "Guardar" (cmOK) and "Cancelar".
#include "framework/dialogs/TDialog.h"

#include <string_view>

class TInputLine;

class TExampleNameDialog : public TDialog {
public:
    // Centred on a desktop of that size, the name already in its line.
    TExampleNameDialog(TPoint desktopSize, std::string_view name);

    TInputLine* input = nullptr;  // a subview; not owning
};
