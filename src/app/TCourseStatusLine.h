#pragma once
#include "course/Component.h"
#include "framework/menus/TStatusLine.h"

#include <string>
#include <string_view>
#include <vector>

// The status line, with the components' hints for their help contexts, and
// a notice (what a command just did, course/StatusNotice.h) that stands in
// place of the keys until the next key or mouse press.
class TCourseStatusLine : public TStatusLine {
public:
    TCourseStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs, std::vector<ComponentHint> hints);
    std::string Hint(std::uint16_t aHelpCtx) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;

    void Notice(std::string text);  // code page 437
    const std::string& notice() const { return notice_; }

private:
    std::vector<ComponentHint> hints_;
    std::string notice_;
};
