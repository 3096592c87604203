// The list viewer and list box: drawing, keys, mouse and the scroll bar, in
// a gray dialog on a root whose palette entry n is n.
#include "ScriptedRoot.h"

#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TListBox.h"
#include "framework/views/TScrollBar.h"

#include <gtest/gtest.h>

namespace {

// Application palette entries of a list in a gray dialog.
constexpr std::uint8_t kNormal = 57, kFocused = 58, kSelected = 59, kDivider = 60;

std::vector<std::string> items(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("item " + std::to_string(i));
    return v;
}

// A dialog at (10,3) 40 x 14; the list at (2,2)-(30,12) inside it, so its
// first row is screen row 5 and its first cell column 12; its bar to the right.
struct ListDialog : TDialog {
    ListDialog(int n, int cols = 1) : TDialog(TRect(10, 3, 50, 17), "Lista") {
        bar = new TScrollBar(TRect(30, 2, 31, 12));
        Insert(bar);
        list = new TListBox(TRect(2, 2, 30, 12), cols, bar);
        Insert(list);
        list->NewList(items(n));
    }
    void HandleEvent(TEvent& e) override {
        TDialog::HandleEvent(e);
        if (e.what == evBroadcast && e.message.command == cmListItemSelected) {
            chosen.push_back(static_cast<TListBox*>(e.message.infoPtr)->focused);
            ClearEvent(e);
        }
    }
    TScrollBar* bar = nullptr;
    TListBox* list = nullptr;
    std::vector<int> chosen;
};

struct Fixture {
    ScriptedRoot root;
    ListDialog* d;
    explicit Fixture(int n, int cols = 1) : d(new ListDialog(n, cols)) { root.Insert(d); }
    // Runs keys through the root as the program's loop would.
    void keys(std::initializer_list<TKeyCode> ks) {
        for (TKeyCode k : ks) root.key(k);
        root.run();
    }
};

TEST(ListBox, DrawsTheRowsInViewWithTheFocusedOneMarked) {
    Fixture f(30);
    EXPECT_EQ(f.root.text(5, 12, 28), " item 0                     ");
    EXPECT_EQ(f.root.text(14, 12, 28), " item 9                     ");
    EXPECT_EQ(attrAt(f.root, 12, 5), kFocused);
    EXPECT_EQ(attrAt(f.root, 39, 5), kFocused);  // the whole row
    EXPECT_EQ(attrAt(f.root, 12, 6), kNormal);
    // Once the dialog is not the active window the focused item is shown
    // as the chosen one.
    f.d->SetState(sfActive, false);
    EXPECT_EQ(attrAt(f.root, 12, 5), kSelected);
    EXPECT_EQ(attrAt(f.root, 12, 6), kNormal);
}

TEST(ListBox, KeysMoveTheFocusAndTheViewFollows) {
    struct Case {
        std::vector<TKeyCode> keys;
        int focused, top;
    };
    // Ten rows: a page is nine items, so one row of the last screen stays.
    const Case cases[] = {
        {{kbDown}, 1, 0},
        {{kbUp}, 0, 0},
        {{kbDown, kbDown, kbUp}, 1, 0},
        {{kbPgDn}, 9, 0},
        {{kbPgDn, kbDown}, 10, 1},
        {{kbPgDn, kbPgDn, kbPgUp}, 9, 9},
        {{kbEnd}, 29, 20},
        {{kbCtrlPgDn}, 29, 20},
        {{kbEnd, kbDown, kbPgDn}, 29, 20},
        {{kbEnd, kbHome}, 0, 0},
        {{kbEnd, kbCtrlPgUp}, 0, 0},
        {{kbLeft, kbRight}, 0, 0},  // one column: sideways keys are not the list's
    };
    for (const Case& c : cases) {
        Fixture f(30);
        for (TKeyCode k : c.keys) f.root.key(k);
        f.root.run();
        EXPECT_EQ(f.d->list->focused, c.focused) << c.keys.size() << " keys, first " << std::hex << c.keys[0];
        EXPECT_EQ(f.d->list->topItem, c.top) << c.keys.size() << " keys, first " << std::hex << c.keys[0];
        EXPECT_EQ(f.d->bar->value, c.focused);
    }
    Fixture f(30);
    f.keys({kbEnd});
    EXPECT_EQ(f.root.text(14, 12, 8), " item 29");
    EXPECT_EQ(attrAt(f.root, 12, 14), kFocused);
}

TEST(ListBox, MouseFocusesChoosesAndScrolls) {
    Fixture f(30);
    f.root.click({15, 8});  // fourth row
    f.root.run();
    EXPECT_EQ(f.d->list->focused, 3);
    EXPECT_TRUE(f.d->chosen.empty());

    // A double click chooses; so does Space.
    TEvent down;
    down.what = evMouseDown;
    down.mouse.where = {15, 10};
    down.mouse.buttons = mbLeftButton;
    down.mouse.eventFlags = meDoubleClick;
    f.root.script.emplace_back(down);
    f.root.mouse(evMouseUp, {15, 10});
    f.root.key(kbSpace);
    f.root.run();
    EXPECT_EQ(f.d->chosen, (std::vector<int>{5, 5}));

    // Dragged below the list, the focus runs on with every tick.
    f.root.mouse(evMouseDown, {15, 14});
    f.root.mouse(evMouseAuto, {15, 16});
    f.root.mouse(evMouseAuto, {15, 16});
    f.root.mouse(evMouseUp, {15, 16});
    f.root.run();
    EXPECT_EQ(f.d->list->focused, 11);
    EXPECT_EQ(f.d->list->topItem, 2);

    // The wheel moves three items at a time.
    TEvent wheel;
    wheel.what = evMouseWheel;
    wheel.mouse.where = {15, 8};
    wheel.mouse.wheel = mwUp;
    f.root.script.emplace_back(wheel);
    f.root.run();
    EXPECT_EQ(f.d->list->focused, 8);

    // A click past the last item of a short list focuses nothing new.
    Fixture shortList(3);
    shortList.root.click({15, 12});
    shortList.root.run();
    EXPECT_EQ(shortList.d->list->focused, 0);
}

TEST(ListBox, TheScrollBarMovesTheFocus) {
    Fixture f(30);
    f.root.click({40, 14});  // the bar's down arrow
    f.root.run();
    EXPECT_EQ(f.d->list->focused, 1);
    f.root.click({40, 12});  // the page area below the marker
    f.root.run();
    EXPECT_EQ(f.d->list->focused, 10);
    EXPECT_EQ(f.d->list->topItem, 1);
}

TEST(ListBox, ColumnsAreDividedAndLeftRightMoveAColumn) {
    Fixture f(30, 2);
    // Columns of 15 cells: text from the second cell, the divider last.
    EXPECT_EQ(f.root.text(5, 12, 28), " item 0       │ item 10     ");
    EXPECT_EQ(attrAt(f.root, 26, 5), kDivider);
    f.keys({kbRight});
    EXPECT_EQ(f.d->list->focused, 10);
    EXPECT_EQ(attrAt(f.root, 27, 5), kFocused);
    f.keys({kbRight});
    EXPECT_EQ(f.d->list->focused, 20);
    EXPECT_EQ(f.d->list->topItem, 10);  // the view moves a column
    f.keys({kbLeft, kbLeft});
    EXPECT_EQ(f.d->list->focused, 0);
    EXPECT_EQ(f.d->list->topItem, 0);
}

TEST(ListBox, EmptyAndShrinkingLists) {
    Fixture f(0);
    f.keys({kbDown, kbEnd, kbSpace, kbPgDn});
    EXPECT_EQ(f.d->list->focused, 0);
    EXPECT_TRUE(f.d->chosen.empty());
    EXPECT_EQ(attrAt(f.root, 12, 5), kNormal);
    EXPECT_EQ(f.root.text(5, 12, 28), std::string(28, ' '));

    Fixture g(30);
    g.keys({kbEnd});
    g.d->list->NewList(items(4));
    EXPECT_EQ(g.d->list->focused, 0);
    EXPECT_EQ(g.d->bar->maxVal, 3);
    g.keys({kbEnd});
    g.d->list->SetRange(2);
    EXPECT_EQ(g.d->list->focused, 1);
    EXPECT_EQ(g.root.text(7, 12, 8), "        ");
}

TEST(ListBox, DataRecordIsTheFocusedIndex) {
    Fixture f(30);
    int rec = 17;
    f.d->SetData(&rec);
    EXPECT_EQ(f.d->list->focused, 17);
    EXPECT_EQ(f.d->list->topItem, 8);
    rec = 99;
    f.d->SetData(&rec);
    EXPECT_EQ(f.d->list->focused, 29);
    int out = -1;
    f.d->GetData(&out);
    EXPECT_EQ(out, 29);
}

// Scrolling a long list asks for the text of the rows in view only.
TEST(ListBox, LongListsDrawOnlyWhatIsInView) {
    struct Counting : TListViewer {
        using TListViewer::TListViewer;
        int asked = 0;
        std::string GetText(int item, int) override {
            ++asked;
            return std::to_string(item);
        }
    };
    ScriptedRoot root;
    auto* d = new TDialog(TRect(0, 0, 40, 14), "Resultados");
    auto* bar = new TScrollBar(TRect(38, 1, 39, 13));
    d->Insert(bar);
    auto* list = new Counting(TRect(1, 1, 38, 13), 1, nullptr, bar);
    d->Insert(list);
    list->SetRange(3000);
    root.Insert(d);
    for (int i = 0; i < 100; ++i) root.key(kbPgDn);
    root.run();
    list->asked = 0;
    root.paint();
    EXPECT_EQ(list->asked, 12);
    EXPECT_EQ(list->focused, 1100);
    EXPECT_EQ(root.text(12, 2, 4), "1100");
}

} // namespace
