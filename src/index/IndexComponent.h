#pragma once
// "Indice de términos" (Alt+I): the dialog of the course's index, and the
// lesson opened at the term chosen, marked as a search hit is; a jump the
// reader can go back from.
#include "course/Component.h"

class TApplication;
class LessonsComponent;
class PlacesComponent;
class SearchCommands;

class IndexComponent : public Component {
public:
    IndexComponent(TApplication& app, LessonsComponent& lessons, PlacesComponent& places, SearchCommands& search);

    static std::span<const ComponentCommand> Table();

    bool Run(std::uint16_t command) override;
    void ShowIndex();

private:
    TApplication& app_;
    LessonsComponent& lessons_;
    PlacesComponent& places_;
    SearchCommands& search_;
};
