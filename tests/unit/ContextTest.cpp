// What views share belongs to their tree's root: two roots side by side
// share nothing, and a program that ends takes its part with it.
#include "Harness.h"
#include "ScriptedRoot.h"

#include "framework/dialogs/TButton.h"
#include "framework/program/TApplication.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TViewContext.h"
#include "framework/windows/TWindow.h"

#include <gtest/gtest.h>

namespace {

class App : public TApplication {
public:
    explicit App(Platform& platform) : TApplication(platform) { Init(); }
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

TEST(ViewContext, TwoProgramsAtOnceEachDrawTheirOwnViewsOnTheirOwnPlatform) {
    HeadlessScope sa, sb({40, 12});
    App a(*sa.platform), b(*sb.platform);
    ASSERT_NE(a.Desktop, b.Desktop);
    EXPECT_EQ(a.Desktop->size, (TPoint{80, 23}));
    EXPECT_EQ(b.Desktop->size, (TPoint{40, 10}));
    auto* w = new TWindow(TRect(0, 0, 30, 6), "Solo en A", 1);
    a.Desktop->Insert(w);
    EXPECT_EQ(&w->platform(), sa.platform);
    EXPECT_EQ(w->context().program, &a);
    EXPECT_EQ(w->CommandEnabled(cmClose), true);
    EXPECT_EQ(b.CommandEnabled(cmClose), false);  // a window in front enables it in A only
    pump(a, sa);
    pump(b, sb);
    EXPECT_NE(row(sa, 1).find("Solo en A"), std::string::npos);
    EXPECT_EQ(row(sb, 1).find("Solo en A"), std::string::npos);
}

TEST(ViewContext, AViewInNoTreeSharesNothingEvenWithAProgramRunning) {
    auto alone = std::make_unique<TButton>(TRect(0, 0, 10, 2), "~S~i", cmYes, bfNormal);
    EXPECT_EQ(alone->findContext(), nullptr);
    EXPECT_THROW(alone->context(), std::logic_error);
    EXPECT_THROW(alone->platform(), std::logic_error);
    EXPECT_TRUE(alone->CommandEnabled(cmYes));  // the initial commands
    alone->DisableCommand(cmYes);               // changes nothing anywhere
    EXPECT_TRUE(alone->CommandEnabled(cmYes));
    {
        HeadlessScope s;
        App app(*s.platform);
        app.DisableCommand(cmYes);
        EXPECT_EQ(alone->findContext(), nullptr);
        EXPECT_TRUE(alone->CommandEnabled(cmYes));
        // Inserted, it shares the program's, and its platform.
        TButton* in = app.Desktop->Insert(std::move(alone));
        EXPECT_EQ(&in->context(), &app.context());
        EXPECT_FALSE(in->CommandEnabled(cmYes));
        EXPECT_EQ(&in->platform(), s.platform);
        // Taken out and destroyed, it goes at once: no tree keeps it.
        app.Desktop->Delete(in).release();
        TView::destroy(in);
    }
    // The next program starts from the initial commands again.
    HeadlessScope s;
    App next(*s.platform);
    EXPECT_TRUE(next.CommandEnabled(cmYes));
    EXPECT_FALSE(next.CommandEnabled(cmClose));
}
