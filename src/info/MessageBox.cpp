/*
 * Shows a message in a modal box and returns the command that ended it. MessageBox works out a
 * centred rectangle and MessageBoxRect takes the caller's; both pass it to runBox, which builds
 * the dialog. The options word picks the title with its two lowest bits and the buttons with bits
 * 8 to 11.
 */
#include "info/MessageBox.h"

#include "framework/base/Cp437Literal.h"
#include "framework/base/ShortString.h"
#include "framework/dialogs/TButton.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TDialog.h"
#include "framework/program/TProgram.h"
#include "framework/dialogs/TStaticText.h"

#include <array>
#include <memory>
#include <vector>

using namespace cp437::literals;

namespace {

// Built on the first call and then kept. "Confirmación" fills all 12 characters, so a longer title
// needs a larger string type.
const std::array<TShortString<12>, 4>& titles() {
    static const std::array<TShortString<12>, 4> t = {"Aviso"_cp, "Error"_cp, "Información"_cp, "Confirmación"_cp};
    return t;
}

const std::array<TShortString<12>, 4>& buttonLabels() {
    static const std::array<TShortString<12>, 4> b = {"~S~i"_cp, "~N~o"_cp, "~S~eguir"_cp, "~C~ancelar"_cp};
    return b;
}

// In the same order as buttonLabels: one index picks both, so the two must change together.
constexpr std::array<std::uint16_t, 4> kButtonCommands = {cmYes, cmNo, cmOK, cmCancel};

} // namespace

namespace {

std::uint16_t runBox(TProgram& app, const TRect& r, bool centred, std::string_view msg, const std::span<const FormatArg>* params,
                     std::uint16_t options);

} // namespace

std::uint16_t MessageBox(TProgram& app, std::string_view msg, const std::span<const FormatArg>* params, std::uint16_t options) {
    TRect r(0, 0, 40, 9);
    // The box starts at the origin, so the move is its position: a desktop of 80 by 23 puts it at
    // (20, 7).
    r.Move((app.Desktop->size.x - 40) / 2, (app.Desktop->size.y - 9) / 2);
    // It stays centred as the desktop changes size.
    return runBox(app, r, true, msg, params, options);
}

std::uint16_t MessageBoxRect(TProgram& app, const TRect& r, std::string_view msg, const std::span<const FormatArg>* params,
                             std::uint16_t options) {
    return runBox(app, r, false, msg, params, options);
}

namespace {

std::uint16_t runBox(TProgram& app, const TRect& r, bool centred, std::string_view msg, const std::span<const FormatArg>* params,
                     std::uint16_t options) {
    // The mask keeps the index within the four titles, whatever the other bits say.
    auto dialog = std::make_unique<TDialog>(r, titles()[options & 0x3].view());
    if (centred) dialog->options |= ofCentered;
    const int w = dialog->size.x, h = dialog->size.y;
    std::string text;
    // The message is formatted even without parameters; a null params counts as an empty list.
    FormatStr(text, msg, params ? *params : std::span<const FormatArg>());
    dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, w - 2, h - 3), text));

    // Starting at -2 takes off the gap counted after the last button: two buttons give -2 + 14 +
    // 14 = 26. In a box 40 wide the first stands at 7 and the second at 21, leaving 7 columns on
    // either side.
    int total = -2;
    // Held here until all the widths are summed, as the first position depends on the total.
    std::vector<std::unique_ptr<TButton>> buttons;
    for (int i = 0; i < 4; ++i) {
        // Options 0x0C01 set bits 10 and 11, so the box has "Seguir" and "Cancelar" under the
        // title "Error".
        if (!(options & (0x0100 << i))) continue;
        buttons.push_back(std::make_unique<TButton>(TRect(0, 0, 12, 2),
                                                    buttonLabels()[static_cast<std::size_t>(i)].view(),
                                                    kButtonCommands[static_cast<std::size_t>(i)], bfNormal));
        total += buttons.back()->size.x + 2;
    }
    int x = (w - total) / 2;
    for (auto& b : buttons) {
        TButton* placed = dialog->Insert(std::move(b));
        placed->MoveTo(x, h - 3);
        x += placed->size.x + 2;
    }
    // Comes after the buttons are inserted, as it selects among the views the dialog already has.
    dialog->SelectNext(false);
    std::uint16_t result = app.Desktop->ExecView(dialog.get());
    return result;
}

} // namespace
