#pragma once
// What the program keeps between runs, gathered from every component's part
// and given back to each; a kept state that could not be read brings a
// message box that says so, once the loop runs.
#include "course/Component.h"
#include "state/DesktopState.h"

#include <memory>
#include <string>
#include <vector>

class StateFile;

class KeptStateComponent : public Component {
public:
    // The components whose parts are kept; they outlive this one.
    explicit KeptStateComponent(const std::vector<std::unique_ptr<Component>>& parts);

    bool Run(std::uint16_t command) override;

    DesktopState Capture() const;
    void Restore(const DesktopState& kept) override;
    void RestoreFrom(const StateFile& file);

private:
    void showNotice();

    const std::vector<std::unique_ptr<Component>>& parts_;
    std::string notice_;  // code page 437
};
