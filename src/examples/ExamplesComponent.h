#pragma once
// A lesson's complete programs in the reader's hands: saved to a file (F2),
// compiled and run on the terminal's normal screen (F9), opened in the
// learner's editor (F4), copied to the clipboard through the terminal
// (Shift+F2). The program meant is the one at or after the top row of the
// lesson window in front.
#include "course/Component.h"
#include "lessons/model/ProgramListing.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class TApplication;
class LessonsComponent;
class TLessonWindow;

class ExamplesComponent : public Component {
public:
    ExamplesComponent(TApplication& app, LessonsComponent& lessons);
    ~ExamplesComponent() override;

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;

    void SaveExample();
    void RunExample();
    void EditExample();
    void CopyExample();
    // The front lesson window's title says when F9 runs an edited copy of
    // the program at its top; cheap while nothing changed.
    void Idle() override;

    // The learner's copy of a program (in the examples folder), when it is
    // newer than the lesson's text and differs from it.
    static std::optional<std::string> editedText(const ProgramListing& program);

private:
    TApplication& app_;
    struct Target;
    std::optional<Target> target();
    const ProgramListing::Scan& scanOf(const TLessonWindow& w);
    bool refused(const ProgramListing& program, const Target& t);
    void markTitle(TLessonWindow* w, const std::string& file);

    LessonsComponent& lessons_;
    std::map<const char*, std::unique_ptr<ProgramListing::Scan>> scans_;  // by lesson block
    // What the title was last made from: the window, its lesson and top
    // line, and how many saves and edits there had been.
    struct Seen {
        const void* window = nullptr;
        const char* block = nullptr;
        int top = -1;
        int changes = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen seen_;
    int changes_ = 0;
};
