#pragma once
// What the program keeps between runs, in sections (state/StateSections.h):
// the desktop's, gathered from every component's Keep() and given back to
// each by Restore(), and any section a component adds of its own. What
// could not be used is said in a message box once the loop runs.
#include "course/Component.h"
#include "state/DesktopState.h"
#include "state/StateSections.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TApplication;
class StateFile;

class KeptStateComponent : public Component {
public:
    // The components whose parts are kept; they outlive this one. Each
    // adds its own sections here, if it has any.
    KeptStateComponent(TApplication& app, const std::vector<std::unique_ptr<Component>>& parts);

    bool Run(std::uint16_t command) override;

    DesktopState Capture() const;
    void Restore(const DesktopState& kept) override;
    void RestoreFrom(const StateFile& file);
    // What a save writes; a component added later registers its sections here.
    StateSections& Sections() { return sections_; }
    const StateSections& Sections() const { return sections_; }

private:
    TApplication& app_;
    void showNotice();
    int lineCount(int lesson);

    const std::vector<std::unique_ptr<Component>>& parts_;
    StateSections sections_;
    DesktopState restored_;          // the desktop's items as they are read
    std::map<int, int> lineCounts_;  // while they are read
    std::string notice_;             // code page 437
};
