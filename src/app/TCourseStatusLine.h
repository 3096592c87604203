#pragma once
#include "framework/menus/TStatusLine.h"

// The status line, with a hint while a help page is open, and a notice in
// place of its keys until the next key or click.
class TCourseStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(std::uint16_t aHelpCtx) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;

    void Notice(std::string text);  // code page 437
    const std::string& notice() const { return notice_; }

private:
    std::string notice_;
};
