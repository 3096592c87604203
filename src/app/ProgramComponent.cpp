/*
 * Runs the shell escape and says why an interpreter could not start. Run takes the command from
 * the application's event loop and hands it to DosShell. A failure comes in separately, through
 * TCourseApp::ShellFailed, and is turned into a printable name and a reason, both shown in an
 * error box.
 */
#include "app/ProgramComponent.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "info/MessageBox.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

using namespace cp437::literals;

namespace {

const std::array kCommands = {
    ComponentCommand{cmShell, "Shell del ~D~OS"_cp, "Alt-Z", kbAltZ},
    ComponentCommand{cmQuit, "~S~alir"_cp, "Alt-S", kbAltX},
};

} // namespace

ProgramComponent::ProgramComponent(TApplication& app) : Component(Table()), app_(app) {}

std::span<const ComponentCommand> ProgramComponent::Table() { return kCommands; }

// cmQuit gets false here like any foreign command, although the table lists it for its menu text
// and key.
bool ProgramComponent::Run(std::uint16_t command) {
    if (command != cmShell) return false;
    app_.DosShell();
    return true;
}

namespace {

// The interpreter's name as the message box can show it: code page 437,
// control characters as "?", a long path cut at its start.
std::string shownProgram(const std::string& name) {
    std::string text;
    try {
        text = cp437::fromUtf8(name);
    } catch (const std::invalid_argument&) {
        // Byte by byte when the conversion throws: ASCII stays, and a two-byte character becomes
        // two "?".
        for (unsigned char c : name) text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    constexpr std::size_t kRoom = 66;  // two rows of the box
    // The end of the path says most: of 80 characters, "..." and the last 63 remain, 66 in all.
    if (text.size() > kRoom) text = "..." + text.substr(text.size() - (kRoom - 3));
    return text;
}

std::string_view shellReason(const ShellOutcome& outcome) {
    switch (outcome.failure) {
    case ShellFailure::NotFound: return "no se encuentra."_cp;
    case ShellFailure::IsDirectory: return "es un directorio."_cp;
    case ShellFailure::NotExecutable: return "no es ejecutable."_cp;
    case ShellFailure::ExecFailed:
        switch (outcome.error) {
        case ENOENT: return "no se encuentra el intérprete que pide."_cp;
        case ENOEXEC: return "no es un programa."_cp;
        case EACCES: return "no es ejecutable."_cp;
        default: return "no se pudo ejecutar."_cp;
        }
    default: return {};
    }
}

} // namespace

void ProgramComponent::ShellFailed(const ShellOutcome& outcome) {
    if (outcome.failure == ShellFailure::NoneNamed) {
        MessageBox(app_, "\x03" "No hay intérprete de órdenes:\r\x03ni COMSPEC ni SHELL tienen valor."_cp, nullptr,
                   mfError | mfOKButton);
        return;
    }
    // The name goes in as a parameter: a "%" in it is no directive.
    const std::string program = shownProgram(outcome.program);
    // The arguments are views into program, so both must live until the box returns.
    const FormatArg args[] = {std::string_view(program), shellReason(outcome)};
    const std::span<const FormatArg> params(args);
    // Wide enough for the name on one row, where the desktop allows.
    const int w = std::clamp(static_cast<int>(program.size()) + 8, 40, std::max(app_.Desktop->size.x, 40));
    TRect r(0, 0, w, 9);
    r.Move((app_.Desktop->size.x - w) / 2, (app_.Desktop->size.y - 9) / 2);
    MessageBoxRect(app_, r, "\x03" "No se puede abrir el intérprete\r\x03%s\r\x03%s"_cp, &params, mfError | mfOKButton);
}
