#include "info/HelpPages.h"

#include "course/CommandTable.h"
#include "course/HelpContexts.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/FormatStr.h"
#include "framework/dialogs/TButton.h"
#include "framework/program/TDeskTop.h"
#include "framework/dialogs/TDialog.h"
#include "framework/program/TProgram.h"
#include "framework/dialogs/TStaticText.h"
#include "info/HelpPage.h"

#include <memory>

using namespace cp437::literals;

namespace {

std::unique_ptr<TDialog> buildPage(const HelpPage& page, bool continues) {
    const int height = page.height(continues);
    auto d = std::make_unique<TDialog>(TRect(0, 0, 60, height), page.title);
    d->options |= ofCentered;
    d->helpCtx = hcHelpWindow;
    d->palette = dpCyanDialog;
    int i = 1;
    for (std::string_view line : page.lines) {
        d->Insert(std::make_unique<TStaticText>(TRect(3, i + 1, 57, i + 2), FormatStr(line)));
        ++i;
    }
    if (continues) {
        d->Insert(std::make_unique<TButton>(TRect(13, height - 3, 47, height - 1), "Pulsa Intro para ~S~eguir"_cp, cmOK,
                                            bfDefault));
    }
    return d;
}

} // namespace

std::uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, void* data) {
    std::unique_ptr<TDialog> checked = Application->ValidView(std::move(dialog));
    if (!checked) return cmCancel;
    if (data) checked->SetData(data);
    const std::uint16_t result = Desktop->ExecView(checked.get());
    if (result != cmCancel && data) checked->GetData(data);
    return result;
}

std::uint16_t ExecuteDialog(TDialog* dialog, void* data) { return ExecuteDialog(std::unique_ptr<TDialog>(dialog), data); }

void showHelp(std::uint16_t command) {
    auto pages = helpPagesOf(command);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool continues = i + 1 < pages.size();
        // Closing a page without its button skips the pages after it.
        if (ExecuteDialog(buildPage(pages[i], continues), nullptr) == cmCancel) return;
    }
}

void showGeneralHelp() { showHelp(cmHelpGeneral); }
void showAuthorHelp() { showHelp(cmHelpAuthor); }
void showLatestVersionHelp() { showHelp(cmHelpLatestVersion); }
void showExtendedEditionHelp() { showHelp(cmHelpExtendedEdition); }
