#pragma once
// The help: the "Ayuda" menu, every help command's pages one after another,
// and the status line's hint while a help page is open.
#include "course/Component.h"

class TProgram;

class HelpComponent : public Component {
public:
    explicit HelpComponent(TProgram& app);

    static std::span<const ComponentCommand> Table();

    // Any command with help pages, those of no menu too.
    bool Run(std::uint16_t command) override;

private:
    TProgram& app_;
};
