#pragma once
// The README's pictures of the program: screens of TIVEL on the headless
// platform, taken the same way every time (a fixed date, time and memory).
//   tivel_screens <folder>          writes <name>.svg for each
#include "framework/views/ScreenBuffer.h"

#include <string>
#include <vector>

struct ScreenPicture {
    std::string name;         // the file's name, without .svg
    std::string description;  // the picture's title, in the README too
    ScreenBuffer screen;
};

std::vector<ScreenPicture> takeScreenPictures();
