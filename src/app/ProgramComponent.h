#pragma once
// The program's own commands: the shell escape, with what it says when the
// interpreter cannot start, and quitting.
#include "course/Component.h"

class TApplication;
struct ShellOutcome;

class ProgramComponent : public Component {
public:
    explicit ProgramComponent(TApplication& app);

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;
    void ShellFailed(const ShellOutcome& outcome);

private:
    TApplication& app_;
};
