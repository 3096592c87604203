#pragma once
// Fixed text in a dialog. It wraps at word boundaries within its width (a
// word longer than the width is split), a carriage return starts a new
// line, and a line that begins with 0x03 is centred, with all its wrapped
// rows. Rows beyond the view's height are not shown; "~" is an ordinary
// character here.
#include "framework/views/TView.h"

#include <string>
#include <string_view>
#include <vector>

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view aText);

    std::string text;

    void Draw() override;
    TPalette GetPalette() const override;
    virtual std::string GetText() const { return text; }

    struct Row {
        int x = 0;              // where the row starts (centred rows are indented)
        std::string_view text;  // into the laid-out text
    };
    // How text fills rows of this width: at most maxRows of them.
    static std::vector<Row> Layout(std::string_view text, int width, int maxRows);
};
