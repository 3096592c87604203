/*
 * Runs dialogs modally and uses that to step through a help command's pages. Each page is a new
 * dialog, and the command that closes it decides whether showHelp goes back, goes on or ends.
 */
#include "info/HelpPages.h"

#include "course/CommandTable.h"
#include "framework/dialogs/TDialog.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TProgram.h"
#include "info/HelpPage.h"
#include "info/THelpDialog.h"

#include <memory>

std::uint16_t ExecuteDialog(TProgram& app, std::unique_ptr<TDialog> dialog, void* data) {
    std::unique_ptr<TDialog> checked = app.ValidView(std::move(dialog));
    if (!checked) return cmCancel;
    if (data) checked->SetData(data);
    const std::uint16_t result = app.Desktop->ExecView(checked.get());
    // After a cancel the caller's data keeps its former values.
    if (result != cmCancel && data) checked->GetData(data);
    return result;
}

std::uint16_t ExecuteDialog(TProgram& app, TDialog* dialog, void* data) {
    // Takes ownership: the dialog must come from new, and the caller must not use or delete it
    // afterwards.
    return ExecuteDialog(app, std::unique_ptr<TDialog>(dialog), data);
}

void showHelp(TProgram& app, std::uint16_t command) {
    auto pages = helpPagesOf(command);
    // The step is left to the body, as a page may lead either way.
    for (std::size_t i = 0; i < pages.size();) {
        const bool continues = i + 1 < pages.size();
        const std::uint16_t result = ExecuteDialog(app, std::make_unique<THelpDialog>(pages[i], i > 0, continues), nullptr);
        // Closing a page without its button skips the pages after it.
        if (result == cmCancel) return;
        // i is unsigned, so this relies on cmHelpBack coming only from a page built with i > 0.
        if (result == THelpDialog::cmHelpBack) --i;
        else if (continues) ++i;
        else return;
    }
}

