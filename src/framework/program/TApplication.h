#pragma once
#include "framework/program/TProgram.h"
#include "framework/platform/Platform.h"

// The program with the standard application commands: tile, cascade and the
// shell escape.
class TApplication : public TProgram {
public:
    explicit TApplication(Platform& platform) : TProgram(platform) {}

    virtual TRect GetTileRect();
    virtual void WriteShellMsg();
    // Told when the shell escape could not start the interpreter; the
    // interface is back (or was never left). Nothing by default.
    virtual void ShellFailed(const ShellOutcome&) {}
    void DosShell();
    // Any program on the terminal's normal screen, as the shell escape runs
    // the interpreter; the screen is whole again when it returns.
    ShellOutcome RunJob(const JobRequest& job);
    void Tile();
    void Cascade();

    void HandleEvent(TEvent& event) override;

private:
    void screenBack();
};
