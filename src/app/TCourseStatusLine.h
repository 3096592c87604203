#pragma once
#include "framework/menus/TStatusLine.h"

#include <string>
#include <string_view>

// The status line, with a hint while a help page is open, and a notice
// (what a command just did) that stands in place of the keys until the next
// key or mouse press.
class TCourseStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(std::uint16_t aHelpCtx) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // code page 437
    void Tell(std::string_view notice);
    const std::string& Notice() const { return notice_; }

private:
    std::string notice_;
};
