#pragma once
// The help commands' pages, and the routine that runs a dialog.
#include <cstdint>
#include <memory>

class TDialog;

// Runs a new dialog (owner none) modally on the desktop after the low-memory
// check, loading and reading back data when given; always destroys it.
std::uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, void* data);
std::uint16_t ExecuteDialog(TDialog* dialog, void* data);

// Shows the pages of a help command one after another (info/HelpPage.h).
void showHelp(std::uint16_t command);
