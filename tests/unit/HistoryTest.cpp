// The history of an input line: what was entered in this run, offered by
// Down or a click on the button beside the line.
#include "ScriptedRoot.h"

#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/THistory.h"
#include "framework/dialogs/THistoryList.h"
#include "framework/dialogs/TInputLine.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t kId = 7;

TEST(HistoryList, NewestFirstEachOnceBounded) {
    THistoryList lists;
    lists.add(kId, "uno");
    lists.add(kId, "dos");
    lists.add(kId, "");
    lists.add(kId, "uno");
    lists.add(kId + 1, "otra");
    EXPECT_EQ(lists.entries(kId), (std::vector<std::string>{"uno", "dos"}));
    for (int i = 0; i < 30; ++i) lists.add(kId, std::to_string(i));
    ASSERT_EQ(lists.entries(kId).size(), THistoryList::kMaxEntries);
    EXPECT_EQ(lists.entries(kId).front(), "29");
    EXPECT_EQ(lists.entries(kId + 1), std::vector<std::string>{"otra"});
}

// A dialog at (10,3): the line at (12,5)-(32,6), the button after it, an OK
// button; the history list opens below the line.
struct Search {
    ScriptedRoot& root;
    std::unique_ptr<TDialog> dialog;
    TInputLine* line = nullptr;
    THistory* history = nullptr;

    explicit Search(ScriptedRoot& r) : root(r) {
        dialog = std::make_unique<TDialog>(TRect(10, 3, 50, 18), "Buscar");
        line = new TInputLine(TRect(2, 2, 22, 3), 30);
        history = new THistory(TRect(22, 2, 25, 3), line, kId);
        dialog->Insert(line);
        dialog->Insert(history);
        dialog->Insert(new TButton(TRect(14, 12, 24, 14), "~B~uscar", cmOK, bfDefault));
        line->Select();
    }
    void type(std::string_view text) {
        for (char c : text) root.key(charKey(static_cast<std::uint8_t>(c)));
    }
    std::uint16_t run() { return root.ExecView(dialog.get()); }
};

TEST(History, WhatAnOkDialogHeldIsOfferedNextTime) {
    ScriptedRoot root;
    {
        Search s(root);
        s.root.key(kbDown);  // nothing yet: no list opens
        s.type("puntero");
        s.root.key(kbEnter);
        EXPECT_EQ(s.run(), cmOK);
        EXPECT_EQ(s.root.dryReads, 0);
    }
    {
        Search s(root);  // cancelled: not kept
        s.type("nada");
        s.root.key(kbEsc);
        EXPECT_EQ(s.run(), cmCancel);
    }
    {
        Search s(root);
        s.type("registro");
        s.root.key(kbEnter);
        s.run();
    }
    EXPECT_EQ(root.shared.histories.entries(kId), (std::vector<std::string>{"registro", "puntero"}));

    // Down opens the list under the line, newest first; Down, Enter takes
    // the second; a second Enter ends the dialog.
    Search s(root);
    s.root.key(kbDown);
    s.root.then([&] {
        ScreenBuffer screen = s.root.paint();
        EXPECT_EQ(ScriptedRoot::slice(screen.rowText(7), 12, 9), " registro");
        EXPECT_EQ(ScriptedRoot::slice(screen.rowText(8), 12, 8), " puntero");
    });
    s.root.key(kbDown);
    s.root.key(kbEnter);
    s.root.then([&] {
        EXPECT_EQ(s.line->data, "puntero");
        EXPECT_EQ(s.dialog->current, s.line);
    });
    s.root.key(kbEnter);
    EXPECT_EQ(s.run(), cmOK);
    EXPECT_EQ(root.shared.histories.entries(kId).front(), "puntero");
}

TEST(History, ButtonClickOpensEscAndOutsideClickLeaveTheLineAlone) {
    ScriptedRoot root;
    root.shared.histories.add(kId, "uno");
    Search s(root);
    s.type("mio");
    s.root.click({33, 5});  // the button's arrow
    s.root.key(kbEsc);
    s.root.then([&] { EXPECT_EQ(s.line->data, "mio"); });
    s.root.key(kbDown);
    s.root.click({45, 16});  // outside the list
    s.root.then([&] {
        EXPECT_EQ(s.line->data, "mio");
        EXPECT_EQ(s.dialog->owner, &s.root);  // the dialog goes on
    });
    s.root.key(kbDown);
    s.root.command(cmClose);  // Esc as the status line turns it
    s.root.then([&] { EXPECT_EQ(s.line->data, "mio"); });
    s.root.click({33, 5});
    s.root.key(kbSpace);  // Space takes it too
    s.root.then([&] { EXPECT_EQ(s.line->data, "uno"); });
    s.root.key(kbEsc);
    EXPECT_EQ(s.run(), cmCancel);
    EXPECT_EQ(s.root.dryReads, 0);
}

} // namespace
