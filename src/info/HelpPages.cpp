#include "info/HelpPages.h"

#include "app/HelpContexts.h"
#include "framework/Cp437Literal.h"
#include "framework/FormatStr.h"
#include "framework/TButton.h"
#include "framework/TDeskTop.h"
#include "framework/TDialog.h"
#include "framework/TProgram.h"
#include "framework/TStaticText.h"
#include "info/HelpTexts.h"

#include <memory>
#include <span>

using namespace cp437::literals;

namespace {

struct Page {
    int height;
    std::string_view title;
    std::span<const std::string_view> lines;
    bool hasContinue;
};

TDialog* buildPage(const Page& page) {
    auto* d = new TDialog(TRect(0, 0, 60, page.height), page.title);
    d->options |= ofCentered;
    d->helpCtx = hcHelpWindow;
    d->palette = dpCyanDialog;
    int i = 1;
    for (std::string_view line : page.lines) {
        d->Insert(new TStaticText(TRect(3, i + 1, 57, i + 2), FormatStr(line)));
        ++i;
    }
    if (page.hasContinue) {
        d->Insert(new TButton(TRect(13, page.height - 3, 47, page.height - 1), "Pulsa Intro para ~S~eguir"_cp, cmOK,
                              bfDefault));
    }
    return d;
}

std::uint16_t runPage(const Page& page) { return ExecuteDialog(buildPage(page), nullptr); }

void runPair(const Page& first, const Page& second) {
    if (runPage(first) == cmCancel) return;
    runPage(second);
}

} // namespace

std::uint16_t ExecuteDialog(TDialog* dialog, void* data) {
    std::uint16_t result = cmCancel;
    TView* checked = Application->ValidView(dialog);
    if (!checked) return result;
    std::unique_ptr<TDialog> owned(dialog);
    if (data) owned->SetData(data);
    result = Desktop->ExecView(owned.get());
    if (result != cmCancel && data) owned->GetData(data);
    return result;
}

void showGeneralHelp() { runPage({23, "Ayuda"_cp, GeneralHelpLines, false}); }

void showAuthorHelp() { runPage({23, "Ayuda: El autor"_cp, AuthorHelpLines, false}); }

void showLatestVersionHelp() {
    runPair({21, "Ayuda: Ultima versión (1/2)"_cp, LatestVersionLines1, true},
            {23, "Ayuda: Ultima versión (2/2)"_cp, LatestVersionLines2, false});
}

void showExtendedEditionHelp() {
    runPair({20, "Ayuda: Versión ampliada (1/2)"_cp, ExtendedEditionLines1, true},
            {19, "Ayuda:  Versión ampliada (2/2)"_cp, ExtendedEditionLines2, false});
}
