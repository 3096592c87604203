#pragma once
// The help pages' lines, built into the program from data/help.
#include <array>
#include <string_view>

extern const std::array<std::string_view, 19> AuthorHelpLines;
extern const std::array<std::string_view, 14> ExtendedEditionLines1;
extern const std::array<std::string_view, 15> ExtendedEditionLines2;
extern const std::array<std::string_view, 19> GeneralHelpLines;
extern const std::array<std::string_view, 15> LatestVersionLines1;
extern const std::array<std::string_view, 19> LatestVersionLines2;
