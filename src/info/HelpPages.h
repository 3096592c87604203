#pragma once
// The four help commands' pages, and the routine that runs a dialog.
#include <cstdint>

class TDialog;

// Runs a new dialog (owner none) modally on the desktop after the low-memory
// check, loading and reading back data when given; always destroys it.
std::uint16_t ExecuteDialog(TDialog* dialog, void* data);

void showGeneralHelp();
void showAuthorHelp();
void showLatestVersionHelp();
void showExtendedEditionHelp();
