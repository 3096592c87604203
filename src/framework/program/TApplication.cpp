/*
 * Carries out the tile, cascade and shell commands, once the base program and its views have had
 * their turn at each event. Both ways of running an outside program block until it ends, then go
 * through screenBack() before the outcome is reported or returned.
 */
#include "framework/program/TApplication.h"

#include "framework/program/TDeskTop.h"
#include "framework/platform/Platform.h"
#include "messages/Messages.h"

TRect TApplication::GetTileRect() { return Desktop ? Desktop->GetExtent() : TRect(); }

void TApplication::WriteShellMsg() { PrintStr(messages::kTypeExitToReturn); }

void TApplication::DosShell() {
    const ShellOutcome outcome = platform().runShell([this] { WriteShellMsg(); });
    screenBack();
    if (!outcome.started()) ShellFailed(outcome);
}

ShellOutcome TApplication::RunJob(const JobRequest& job) {
    const ShellOutcome outcome = platform().runJob(job);
    screenBack();
    return outcome;
}

void TApplication::screenBack() {
    const TPoint s = platform().screenSize();
    // The terminal may have changed size meanwhile; this also lays out the desktop and bars again.
    if (s != size) SetScreenSize(s);
    repaint_.invalidate();  // the program wrote over every cell
}

void TApplication::Tile() {
    if (Desktop) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
    if (Desktop) Desktop->Cascade(GetTileRect());
}

void TApplication::HandleEvent(TEvent& event) {
    TProgram::HandleEvent(event);
    // An event already handled below has been cleared, so it stops here.
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmTile:
        Tile();
        ClearEvent(event);
        break;
    case cmCascade:
        Cascade();
        ClearEvent(event);
        break;
    case cmDosShell:
        DosShell();
        ClearEvent(event);
        break;
    default:
        break;
    }
}
