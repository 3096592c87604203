#pragma once
// The help commands' pages, and the routine that runs a dialog.
#include <cstdint>
#include <memory>

class TDialog;
class TProgram;

// Runs a new dialog (owner none) modally on the desktop after the low-memory
// check, loading and reading back data when given; always destroys it.
std::uint16_t ExecuteDialog(TProgram& app, std::unique_ptr<TDialog> dialog, void* data);
std::uint16_t ExecuteDialog(TProgram& app, TDialog* dialog, void* data);

// Shows the pages of a help command one after another (info/HelpPage.h).
void showHelp(TProgram& app, std::uint16_t command);
