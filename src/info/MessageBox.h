#pragma once
// Modal message boxes with Spanish titles and buttons.
#include "framework/base/FormatStr.h"
#include "framework/views/TRect.h"

#include <cstdint>
#include <span>
#include <string_view>

class TProgram;

constexpr std::uint16_t mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002, mfConfirmation = 0x0003;
constexpr std::uint16_t mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400, mfCancelButton = 0x0800;

// Run on app's desktop. msg is a format text for params (null when it has no
// directives). The result is the command that ended the box.
std::uint16_t MessageBox(TProgram& app, std::string_view msg, const std::span<const FormatArg>* params, std::uint16_t options);
std::uint16_t MessageBoxRect(TProgram& app, const TRect& r, std::string_view msg, const std::span<const FormatArg>* params,
                             std::uint16_t options);
