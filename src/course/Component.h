#pragma once
// One feature of the program: its commands and what runs them, its menu
// items and keys, its status-line hints and its part of the kept state. The
// application holds the components and hands each command to them in turn.
//
// Adding a component: a folder of its own under src/ with a class derived
// from Component; its table (static, so the menus can be built from it before
// any component exists) lists each command with the menu text and the key it
// has; Run() runs them. The application makes it in its constructor, after
// the components it needs (they are passed by reference, and so is the
// application itself where the component uses its desktop, its status line,
// its platform or its message boxes: there are no globals), and a place in
// app/CourseMenus.cpp puts its items or its submenu (menuOf) in the bar. Its
// keys go in data/help/keys.tsv; a test checks that every key of a table is
// there.
//
// Adding a dialog: the dialog's class in its component's folder, opened from
// one of that component's commands (a new command is a row of its table and
// a case of its Run()).
//
// Adding a kind of state: a section of the component's own, registered in
// AddSections() (state/StateSections.h says how); each item is read alone,
// and one that cannot be used costs that item only. The desktop's section
// is filled from every component's Keep() and given back by Restore().
#include "framework/views/Keys.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class DesktopState;
class StateSections;
struct KeyDownEvent;

// A row of a component's table. A command 0 is a line between menu items.
struct ComponentCommand {
    std::uint16_t command = 0;
    std::string_view menuText;  // code page 437, its ~hot~ letter marked; empty: in no menu
    std::string_view keyText;   // the key as the menu shows it
    TKeyCode key = kbNoKey;
    // A key that works everywhere without a menu item of its own: the status
    // line carries it, with no text.
    bool statusKey = false;
};

// A help context's hint on the status line.
struct ComponentHint {
    std::uint16_t helpCtx = 0;
    std::string_view text;  // code page 437
};

class Component {
public:
    explicit Component(std::span<const ComponentCommand> table, std::span<const ComponentHint> hints = {})
        : table_(table), hints_(hints) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    std::span<const ComponentCommand> commands() const { return table_; }
    std::span<const ComponentHint> hints() const { return hints_; }

    // Once the application stands (desktop, menu bar, status line).
    virtual void Start() {}
    // On every idle pass of the loop; cheap while nothing changed.
    virtual void Idle() {}
    // Runs a command; false when it is none of this component's.
    virtual bool Run(std::uint16_t command) = 0;
    // A key no view used; false when it is none of this component's either.
    virtual bool HandleKey(const KeyDownEvent&) { return false; }
    // Its part of what the program keeps between runs.
    virtual void Keep(DesktopState&) const {}
    virtual void Restore(const DesktopState&) {}
    // Its sections of the kept state, registered once, before the state is read.
    virtual void AddSections(StateSections&) {}

private:
    std::span<const ComponentCommand> table_;
    std::span<const ComponentHint> hints_;
};
