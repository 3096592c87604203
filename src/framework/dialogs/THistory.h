#pragma once
// The history button at the right end of an input line: a click on it, or
// Down while its input line has the focus, opens the list of what was
// entered under its history number in this run (THistoryList); the entry
// taken replaces the line's text. The cmRecordHistory broadcast (a dialog
// sends it when it ends with OK) adds the line's text to the list.
#include "framework/views/TView.h"

class TInputLine;

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId);

    TInputLine* link;  // not owning; a sibling in the same dialog
    std::uint8_t historyId;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Rows of entries the list shows at most.
    static constexpr int kListRows = 7;

private:
    void open();
};
