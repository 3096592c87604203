/*
 * Lays out a small dialog around one input line, with sizes and columns worked out from the
 * desktop it is centred on.
 */
#include "examples/TExampleNameDialog.h"

#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TLabel.h"
#include "framework/dialogs/TStaticText.h"

#include <algorithm>
#include <string>

using namespace cp437::literals;

namespace {

TRect centred(TPoint d) {
    const int w = std::min(60, d.x), h = std::min(11, d.y);
    TRect r(0, 0, w, h);
    r.Move((d.x - w) / 2, (d.y - h) / 2);
    return r;
}

} // namespace

TExampleNameDialog::TExampleNameDialog(TPoint desktopSize, std::string_view name, std::string_view folder)
    : TDialog(centred(desktopSize), "Guardar el ejemplo"_cp) {
    const int w = size.x, h = size.y;
    std::string shown(folder);
    // The text runs from column 3 to w - 3, hence w - 6; the floor of 4 keeps room - 3 from
    // wrapping below zero.
    const std::size_t room = static_cast<std::size_t>(std::max(w - 6, 4));
    // At width 60 there is room for 54, so a folder of 70 characters shows "..." and its last 51.
    if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
    Insert(std::make_unique<TStaticText>(TRect(3, 2, w - 3, 3), "En la carpeta de ejemplos:"_cp));
    Insert(std::make_unique<TStaticText>(TRect(3, 3, w - 3, 4), shown));
    input = Insert(std::make_unique<TInputLine>(TRect(3, 6, w - 3, 7), 255));
    Insert(std::make_unique<TLabel>(TRect(2, 5, w - 3, 6), "~N~ombre del fichero:"_cp, input));
    // Two buttons of 12 and a gap of 2 make 26, so width 60 starts them at column 17.
    const int bx = std::max((w - 26) / 2, 1);
    Insert(std::make_unique<TButton>(TRect(bx, h - 3, bx + 12, h - 1), "~G~uardar"_cp, cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(bx + 14, h - 3, bx + 26, h - 1), "Cancelar"_cp, cmCancel, bfNormal));
    input->setText(name);
    input->Select();
}
