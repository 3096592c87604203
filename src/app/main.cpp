// TIVEL: start-up, the run and the farewell.
#include "app/TCourseApp.h"
#include "framework/platform/terminal/TerminalPlatform.h"
#include "info/Credits.h"
#include "info/ExitBanner.h"

#include <cstdio>
#include <optional>

int main() {
    std::string error;
    auto platform = openTerminalPlatform(error);
    if (!platform) {
        std::fprintf(stderr, "tivel: %s\n", error.c_str());
        return 1;
    }
    Platform::install(std::move(platform));
    UnscrambleCredits();
    int status = 0;
    {
        // The one application object, in static storage for the whole run.
        static std::optional<TCourseApp> app;
        try {
            app.emplace();
            app->InsertGadgets();
            app->ShowWelcomeWindow();
            app->Run();
        } catch (const TerminalHangup&) {
            status = 129;
        }
        app.reset();
    }
    Platform::current().shutdown();
    if (status == 0) Platform::current().writeBanner(exitBannerLines());
    Platform::uninstall();
    return status;
}
