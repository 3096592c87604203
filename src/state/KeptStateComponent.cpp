#include "state/KeptStateComponent.h"

#include "course/CommandTable.h"
#include "framework/base/Cp437Literal.h"
#include "framework/program/TProgram.h"
#include "info/MessageBox.h"
#include "state/StateFile.h"

#include <array>
#include <map>

using namespace cp437::literals;

namespace {

const std::array kCommands = {ComponentCommand{cmStateNotice}};

} // namespace

KeptStateComponent::KeptStateComponent(const std::vector<std::unique_ptr<Component>>& parts)
    : Component(kCommands), parts_(parts) {}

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
    for (const auto& part : parts_)
        if (part.get() != this) part->Restore(kept);
}

void KeptStateComponent::RestoreFrom(const StateFile& file) {
    // Counted once a lesson: a hundred bookmarks in one lesson would
    // otherwise read its block a hundred times.
    std::map<int, int> counts;
    StateFile::Loaded loaded = file.load([&](int number) {
        auto [at, fresh] = counts.try_emplace(number, 0);
        if (fresh) at->second = lessonLineCount(number);
        return at->second;
    });
    if (loaded.kind == StateFile::Loaded::Kind::ok) {
        Restore(loaded.state);
    } else if (loaded.kind == StateFile::Loaded::Kind::bad) {
        notice_ = std::move(loaded.why);
        TEvent e = TEvent::command(cmStateNotice);
        Application->PutEvent(e);
    }
}

void KeptStateComponent::showNotice() {
    if (notice_.empty()) return;
    const std::string why = std::move(notice_);
    notice_.clear();
    const std::string msg = std::string("No se pudo recuperar la sesión anterior: el estado guardado "_cp) + why +
                            std::string(". Se ha apartado como state.bad."_cp);
    MessageBox(msg, nullptr, mfWarning | mfOKButton);
}
