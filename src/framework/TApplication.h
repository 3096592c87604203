#pragma once
#include "framework/TProgram.h"

// The program with the standard application commands: tile, cascade and the
// shell escape.
class TApplication : public TProgram {
public:
    TApplication() = default;

    virtual TRect GetTileRect();
    virtual void WriteShellMsg();
    void DosShell();
    void Tile();
    void Cascade();

    void HandleEvent(TEvent& event) override;
};
