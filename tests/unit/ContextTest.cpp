// What views share belongs to their tree's root: two roots side by side
// share nothing, and a program that ends takes its part with it.
#include "Harness.h"
#include "ScriptedRoot.h"

#include "framework/dialogs/TButton.h"
#include "framework/program/TApplication.h"
#include "framework/program/TViewContext.h"

#include <gtest/gtest.h>

namespace {

class App : public TApplication {
public:
    App() { Init(); }
};

} // namespace

TEST(ViewContext, TwoRootsShareNoCommandsOrHistories) {
    ScriptedRoot a, b;
    auto* inA = new TView(TRect(0, 0, 1, 1));
    a.Insert(inA);
    inA->DisableCommand(cmYes);
    a.shared.histories.add(3, "uno");
    EXPECT_FALSE(a.CommandEnabled(cmYes));
    EXPECT_TRUE(b.CommandEnabled(cmYes));
    EXPECT_TRUE(a.shared.commandsChanged);
    EXPECT_FALSE(b.shared.commandsChanged);
    EXPECT_TRUE(b.shared.histories.entries(3).empty());
    EXPECT_EQ(&inA->context(), &a.shared);
}

TEST(ViewContext, AViewInNoTreeSharesTheRunningProgramsOrNone) {
    auto alone = std::make_unique<TButton>(TRect(0, 0, 10, 2), "~S~i", cmYes, bfNormal);
    EXPECT_EQ(alone->findContext(), nullptr);
    EXPECT_THROW(alone->context(), std::logic_error);
    EXPECT_TRUE(alone->CommandEnabled(cmYes));  // the initial commands
    alone->DisableCommand(cmYes);               // changes nothing anywhere
    EXPECT_TRUE(alone->CommandEnabled(cmYes));
    {
        HeadlessScope s;
        App app;
        app.DisableCommand(cmYes);
        EXPECT_EQ(&alone->context(), &app.context());
        EXPECT_FALSE(alone->CommandEnabled(cmYes));
    }
    // The next program starts from the initial commands again.
    HeadlessScope s;
    App next;
    EXPECT_TRUE(next.CommandEnabled(cmYes));
    EXPECT_FALSE(next.CommandEnabled(cmClose));
}
