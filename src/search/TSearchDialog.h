#pragma once
// "Buscar": the phrase (with this run's earlier ones under Down), where to
// look (the whole course, or the lesson in front when there is one),
// whether case and accents must match and whether the lessons of solutions
// are searched too.
#include "framework/dialogs/TDialog.h"

class TInputLine;
class TRadioButtons;
class TCheckBoxes;
class TLabel;
class THistory;
class TButton;

class TSearchDialog : public TDialog {
public:
    static constexpr int kMaxPhrase = 60;
    static constexpr std::uint8_t kHistoryId = 1;
    enum Scope : std::uint16_t { wholeCourse = 0, thisLesson = 1 };
    // The bits of `options`' value.
    enum Option : std::uint16_t { exactMatch = 1, withSolutions = 2 };

    // Laid out for the desktop's size; "en esta lección" only when a lesson
    // window is in front.
    TSearchDialog(TPoint desktopSize, bool lessonInFront);

    TInputLine* phrase = nullptr;  // subviews; not owning
    TRadioButtons* scope = nullptr;
    TCheckBoxes* options = nullptr;

    void ChangeBounds(const TRect& bounds) override;

private:
    void layOut();

    TLabel* label_ = nullptr;
    THistory* history_ = nullptr;
    TButton* search_ = nullptr;
    TButton* cancel_ = nullptr;
};
