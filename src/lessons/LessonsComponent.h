#pragma once
// The lessons and their windows: a lesson's command opens it in a window of
// its own, numbered with the lowest free number; the "Ventanas" menu; the
// window list; the windows kept between runs.
#include "course/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TApplication;
class TLessonWindow;
struct Credits;

class LessonsComponent : public Component {
public:
    // order: the lessons' commands in course order.
    LessonsComponent(TApplication& app, std::vector<std::uint16_t> order);

    static std::span<const ComponentCommand> Table();

    void Start() override;
    bool Run(std::uint16_t command) override;
    // The lesson windows as they stand (the bounds the user gave them, not
    // those fitted to the screen), back to front.
    void Keep(DesktopState& state) const override;
    // Opens the windows of a state in front of what is there, as they were.
    void Restore(const DesktopState& state) override;

    // A lesson's block names it, whoever opens it: with lesson 0 it is
    // found in the table.
    TLessonWindow* OpenLesson(std::string_view title, const char* text, std::uint16_t lesson = 0);
    // The frontmost window that shows the lesson, if one does.
    TLessonWindow* WindowOf(std::uint16_t lesson) const;
    // The lesson's window brought to the front, opened if none is open;
    // null, and nothing done, for a command that is no lesson.
    TLessonWindow* BringToFront(std::uint16_t lesson);
    // The lesson window in front, if the window in front is one.
    TLessonWindow* FrontLesson() const;
    // The lesson's window brought to the front (opened if none is open)
    // with the line on its top row.
    void GoToLine(int lesson, int line);
    void ShowWelcomeWindow(const Credits& credits);
    void ShowWindowList();
    // The lessons' commands in course order.
    const std::vector<std::uint16_t>& order() const { return order_; }

private:
    TApplication& app_;
    std::vector<std::uint16_t> order_;
};
