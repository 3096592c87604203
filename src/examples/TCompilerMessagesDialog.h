#pragma once
// What the compiler said of a lesson's program, one message a row, each
// with the lesson's line where it has one. Enter, "Ir" or a double click
// ends it with cmOK on the focused message.
#include "framework/dialogs/TDialog.h"

#include <string>
#include <vector>

class TListBox;
class TScrollBar;
class TButton;
class TStaticText;

class TCompilerMessagesDialog : public TDialog {
public:
    TCompilerMessagesDialog(TPoint desktopSize, std::string_view aTitle, std::vector<std::string> rows);

    TListBox* list = nullptr;  // a subview; not owning

    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;

private:
    void layOut();

    TScrollBar* bar_ = nullptr;
    TButton* go_ = nullptr;
    TButton* cancel_ = nullptr;
};
