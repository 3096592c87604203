#pragma once
#include "framework/program/TProgram.h"
#include "framework/platform/Platform.h"

// The program with the standard application commands: tile, cascade and the
// shell escape.
class TApplication : public TProgram {
public:
    TApplication() = default;

    virtual TRect GetTileRect();
    virtual void WriteShellMsg();
    // Told when the shell escape could not start the interpreter; the
    // interface is back (or was never left). Nothing by default.
    virtual void ShellFailed(const ShellOutcome&) {}
    void DosShell();
    void Tile();
    void Cascade();

    void HandleEvent(TEvent& event) override;
};
