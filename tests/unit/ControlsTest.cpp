// Labels, check boxes, radio buttons and the focus moving through a dialog.
#include "ScriptedRoot.h"

#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TCheckBoxes.h"
#include "framework/dialogs/TDialog.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TLabel.h"
#include "framework/dialogs/TRadioButtons.h"

#include <gtest/gtest.h>

namespace {

// A dialog at (0,0) as a search box would be: a labelled field, two radio
// buttons, a check box and two buttons, inserted in that order.
struct Form {
    ScriptedRoot root;
    TDialog* dialog = nullptr;
    TInputLine* line = nullptr;
    TLabel* label = nullptr;
    TRadioButtons* where = nullptr;
    TCheckBoxes* exact = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;

    Form() {
        dialog = new TDialog(TRect(0, 0, 50, 14), "Buscar");
        line = new TInputLine(TRect(3, 3, 40, 4), 40);
        label = new TLabel(TRect(2, 2, 20, 3), "~T~exto a buscar", line);
        where = new TRadioButtons(TRect(3, 5, 40, 7), {"en todo el ~c~urso", "en esta ~l~eccion"});
        exact = new TCheckBoxes(TRect(3, 8, 40, 9), {"~d~istinguir mayusculas"});
        ok = new TButton(TRect(10, 10, 20, 12), "~B~uscar", cmOK, bfDefault);
        cancel = new TButton(TRect(22, 10, 34, 12), "Cancelar", cmCancel, bfNormal);
        for (TView* v : std::initializer_list<TView*>{line, label, where, exact, ok, cancel}) dialog->Insert(v);
        root.Insert(dialog);
        line->Select();
    }
    TView* focused() const { return dialog->current; }
    Form& keys(std::initializer_list<TKeyCode> codes, std::uint8_t shift = 0) {
        for (TKeyCode k : codes) root.script.emplace_back(TEvent::key(k, shift));
        root.run();
        return *this;
    }
};

TEST(Controls, TabAndShiftTabWalkTheControlsInOrder) {
    Form f;
    const std::vector<TView*> order = {f.line, f.where, f.exact, f.ok, f.cancel};
    for (std::size_t i = 1; i <= order.size(); ++i) {
        f.keys({kbTab});
        EXPECT_EQ(f.focused(), order[i % order.size()]) << "Tab " << i;
    }
    for (std::size_t i = 1; i <= order.size(); ++i) {
        f.keys({kbShiftTab}, kbShift);
        EXPECT_EQ(f.focused(), order[(order.size() * 2 - i) % order.size()]) << "Shift+Tab " << i;
    }
    // A disabled control is passed over.
    f.where->SetState(sfDisabled, true);
    f.keys({kbTab});
    EXPECT_EQ(f.focused(), f.exact);
}

TEST(Controls, LabelFocusesItsControlAndIsLitWithIt) {
    Form f;
    f.keys({kbTab});
    ASSERT_EQ(f.focused(), f.where);
    EXPECT_FALSE(f.label->light);
    const std::uint8_t dark = attrAt(f.root, 4, 2);
    f.keys({kbAltT});
    EXPECT_EQ(f.focused(), f.line);
    EXPECT_TRUE(f.label->light);
    EXPECT_NE(attrAt(f.root, 4, 2), dark);
    EXPECT_EQ(attrAt(f.root, 4, 2), 32 + 8 - 1);  // gray dialog entry 8: a lit label
    f.keys({kbTab});
    EXPECT_FALSE(f.label->light);
    f.root.click({8, 2});
    f.root.run();
    EXPECT_EQ(f.focused(), f.line);
    // Typed into the field, the label's letter is text, not a jump.
    f.line->setText("");
    f.keys({charKey('t'), charKey('c'), charKey('d')});
    EXPECT_EQ(f.line->data, "tcd");
    EXPECT_EQ(f.exact->value, 0);
}

TEST(Controls, CheckBoxBySpaceHotLetterAndClick) {
    Form f;
    f.keys({kbAltD});
    EXPECT_EQ(f.focused(), f.exact);
    EXPECT_EQ(f.exact->value, 1);
    f.keys({kbSpace});
    EXPECT_EQ(f.exact->value, 0);
    f.keys({charKey('d')});  // alone, while it has the focus
    EXPECT_EQ(f.exact->value, 1);
    EXPECT_EQ(f.root.text(8, 3, 8), " [X] dis");
    f.root.click({12, 8});
    f.root.run();
    EXPECT_EQ(f.exact->value, 0);
    EXPECT_EQ(f.root.text(8, 3, 5), " [ ] ");
    // A press let go off the item does nothing.
    f.root.mouse(evMouseDown, {12, 8});
    f.root.mouse(evMouseUp, {12, 12});
    f.root.run();
    EXPECT_EQ(f.exact->value, 0);
}

TEST(Controls, RadioButtonsChooseByMovingAndSkipDisabledItems) {
    Form f;
    f.keys({kbTab});
    EXPECT_EQ(f.where->value, 0);
    f.keys({kbDown});
    EXPECT_EQ(f.where->value, 1);
    EXPECT_EQ(f.root.text(6, 3, 5), " (•) ");
    f.keys({kbDown});
    EXPECT_EQ(f.where->value, 0);
    f.keys({kbAltL});
    EXPECT_EQ(f.where->value, 1);
    f.root.click({10, 5});
    f.root.run();
    EXPECT_EQ(f.where->value, 0);

    // The second choice disabled: no key, letter or click reaches it.
    f.where->SetButtonState(1, false);
    f.keys({kbDown, kbUp, kbAltL});
    f.root.click({10, 6});
    f.root.run();
    EXPECT_EQ(f.where->value, 0);
    EXPECT_EQ(attrAt(f.root, 10, 6), 32 + 31 - 1);  // gray dialog entry 31: a disabled item
}

TEST(Controls, DataRecordsInInsertionOrder) {
    Form f;
    // The field's short string, then each cluster's word (little-endian here).
    ASSERT_EQ(f.dialog->DataSize(), 41u + 2 + 2);
    std::vector<unsigned char> bytes(f.dialog->DataSize());
    const unsigned char text[] = {4, 'p', 'a', 's', 'o'};
    std::copy(std::begin(text), std::end(text), bytes.begin());
    bytes[41] = 1;
    bytes[43] = 1;
    f.dialog->SetData(bytes.data());
    EXPECT_EQ(f.line->data, "paso");
    EXPECT_EQ(f.where->value, 1);
    EXPECT_EQ(f.where->sel, 1);
    EXPECT_EQ(f.exact->value, 1);
    std::vector<unsigned char> out(bytes.size());
    f.dialog->GetData(out.data());
    EXPECT_EQ(out, bytes);
}

} // namespace
