#pragma once
// The lessons' examples: F2 saves the complete program at or after the top
// row of the lesson window in front to a file the reader names.
#include "course/Component.h"

#include <string>

class LessonsComponent;

class ExamplesComponent : public Component {
public:
    explicit ExamplesComponent(LessonsComponent& lessons);

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;

    // The complete program at or after the top row of the lesson window in
    // front, saved to a file the reader names in the current folder.
    void SaveExample();

private:
    // Asks for the name of the file; false when the reader cancels.
    bool askFileName(std::string& name);

    LessonsComponent& lessons_;
};
