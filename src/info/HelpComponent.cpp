/*
 * Gives the program its help commands and a hint, and runs any command that has pages. Run looks
 * for the pages themselves and not for a line in kCommands, so adding a menu line alone does not
 * make a command work.
 */
#include "info/HelpComponent.h"

#include "course/CommandTable.h"
#include "course/HelpContexts.h"
#include "framework/base/Cp437Literal.h"
#include "info/HelpPage.h"
#include "info/HelpPages.h"

#include <array>

using namespace cp437::literals;

namespace {

const std::array kCommands = {
    ComponentCommand{cmHelpGeneral, "~A~yuda general"_cp, "F1", kbF1},
    ComponentCommand{cmHelpKeys, "~T~eclas"_cp, "", kbNoKey},
    ComponentCommand{},
    ComponentCommand{cmHelpAuthor, "~S~obre el autor"_cp, "Mays+F1", kbShiftF1},
    ComponentCommand{cmHelpExtendedEdition, "~V~ersión Ampliada"_cp, "Ctrl+F1", kbCtrlF1},
    ComponentCommand{cmHelpLatestVersion, "~U~ltima versión"_cp, "Alt+F1", kbAltF1},
};

const std::array kHints = {
    ComponentHint{hcHelpWindow, "Estás en una ventana de ayuda.  Pulsa ESC para volver."_cp},
};

} // namespace

HelpComponent::HelpComponent(TProgram& app) : Component(Table(), kHints), app_(app) {}

std::span<const ComponentCommand> HelpComponent::Table() { return kCommands; }

bool HelpComponent::Run(std::uint16_t command) {
    // Tested first because showHelp does nothing for a command without pages, and returning true
    // would then claim a command nobody handled.
    if (helpPagesOf(command).empty()) return false;
    // Returns only after the reader has left the pages, since each is run modally.
    showHelp(app_, command);
    return true;
}
