#pragma once
// The menu tree and the status line definitions of the course.
#include "framework/TMenu.h"
#include "framework/TStatusDef.h"

#include <memory>

std::unique_ptr<TMenu> courseMenuTree();
std::unique_ptr<TStatusDef> courseStatusDefs();
