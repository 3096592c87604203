#pragma once
// The menu tree and the status line definitions of the course.
#include "framework/menus/TMenu.h"
#include "framework/menus/TStatusDef.h"

#include "course/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

std::unique_ptr<TMenu> courseMenuTree();
// The status line, with the keys the components bind through it.
std::unique_ptr<TStatusDef> courseStatusDefs(const std::vector<std::unique_ptr<Component>>& components);

// The lessons' commands in the order the menus show them, submenus in
// place: the course order.
std::vector<std::uint16_t> courseLessonOrder();
