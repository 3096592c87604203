/*
 * Joins the components to the sections of the state file. Composing the first section gathers a
 * DesktopState from the other components; reading it fills restored_ item by item, and the loaded
 * hook hands that out in one go. RestoreFrom() runs the load and, if there is something to tell,
 * queues the command that makes Run() show it.
 */
#include "state/KeptStateComponent.h"

#include "course/CommandTable.h"
#include "framework/program/TApplication.h"
#include "framework/program/TProgram.h"
#include "framework/program/TDeskTop.h"
#include "info/MessageBox.h"
#include "state/StateFile.h"

#include <algorithm>
#include <array>

namespace {

const std::array kCommands = {ComponentCommand{cmStateNotice}};

} // namespace

KeptStateComponent::KeptStateComponent(TApplication& app, const std::vector<std::unique_ptr<Component>>& parts)
    : Component(kCommands), app_(app), parts_(parts) {
    // Added before the components' own sections, so it is written first and its loaded hook runs
    // before theirs.
    sections_.add(std::string(StateSections::kFirstSection),
                  {.write = [this](StateWriter& out) { Capture().write(out); },
                   .read = [this](const StateItem& item) { return restored_.readItem(item, [this](int n) { return lineCount(n); }); },
                   .loaded =
                       [this] {
                           Restore(restored_);
                           // Emptied, or a second load would add its items to those of the first.
                           restored_ = {};
                           lineCounts_.clear();
                       }});
    for (const auto& part : parts_)
        if (part.get() != this) part->AddSections(sections_);
}

bool KeptStateComponent::Run(std::uint16_t command) {
    if (command != cmStateNotice) return false;
    showNotice();
    return true;
}

DesktopState KeptStateComponent::Capture() const {
    DesktopState s;
    for (const auto& part : parts_)
        if (part.get() != this) part->Keep(s);
    return s;
}

void KeptStateComponent::Restore(const DesktopState& kept) {
    // Were this component in its own list, the call without this check would recurse without end.
    for (const auto& part : parts_)
        if (part.get() != this) part->Restore(kept);
}

int KeptStateComponent::lineCount(int lesson) {
    // Counted once a lesson: a hundred bookmarks in one lesson would
    // otherwise read its block a hundred times.
    auto [at, fresh] = lineCounts_.try_emplace(lesson, 0);
    if (fresh) at->second = lessonLineCount(lesson);
    return at->second;
}

void KeptStateComponent::RestoreFrom(const StateFile& file) {
    const StateFile::Loaded loaded = file.load(sections_);
    notice_ = loaded.notice(file.folder());
    if (notice_.empty()) return;
    TEvent e = TEvent::command(cmStateNotice);
    // Queued, not shown here: the box opens when the command reaches Run().
    app_.PutEvent(e);
}

void KeptStateComponent::showNotice() {
    if (notice_.empty()) return;
    // Taken out before the box opens, so a second cmStateNotice finds nothing to show.
    const std::string msg = std::move(notice_);
    notice_.clear();
    // Wider than a plain message box: a reason and a path must both show.
    const TPoint d = app_.Desktop->size;
    // At most the desktop's own size: on 80 by 25 the box is 64 by 11 at (8, 7), on 50 by 10 it
    // fills it all.
    const int w = std::min(d.x, 64), h = std::min(d.y, 11);
    TRect r(0, 0, w, h);
    r.Move((d.x - w) / 2, (d.y - h) / 2);
    MessageBoxRect(app_, r, msg, nullptr, mfWarning | mfOKButton);
}
