#pragma once
// "Indice de términos": an input line and, under it, the terms of the course
// that hold what it says, narrowed as one types; Up, Down and the page keys
// move through the list from the line. Enter, "Ir" or a double click ends
// it with cmOK on the focused row.
#include "index/CourseIndex.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TListViewer.h"

class TInputLine;
class TLabel;
class TScrollBar;
class TButton;

class TIndexDialog : public TDialog {
public:
    TIndexDialog(TPoint desktopSize, std::vector<std::uint16_t> courseOrder);

    TInputLine* input = nullptr;  // subviews; not owning
    TListViewer* list = nullptr;

    // The entry of the focused row, or null when the list is empty.
    const CourseIndex::Entry* Chosen() const;

    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;

private:
    class List;
    void layOut();
    void narrow();

    CourseIndex index_;
    std::vector<const CourseIndex::Entry*> rows_;
    std::string typed_;
    TLabel* label_ = nullptr;
    TScrollBar* bar_ = nullptr;
    TButton* go_ = nullptr;
    TButton* cancel_ = nullptr;
};
