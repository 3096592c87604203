#pragma once
// The string formatter for messages: a format text with directives
//   %[-][0][width]d   a number in decimal
//   %[-][0][width]x   a number in hexadecimal (upper-case digits)
//   %[-][width]s      a text
//   %[-][width]c      one character
//   %%                a percent sign
// Each directive takes the next parameter. '-' aligns left within the width
// (blanks on the right); '0' fills a number's width with zeros after its sign.
// A parameter of the other kind is converted (a character's code for %d, a
// number as digits for %s); a directive without a parameter left formats an
// empty text. An unknown directive is copied as it stands. The result is a
// short string: at most 255 characters.
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <initializer_list>

using FormatArg = std::variant<long, std::string_view, char>;

void FormatStr(std::string& result, std::string_view format, std::span<const FormatArg> params);
std::string FormatStr(std::string_view format, std::initializer_list<FormatArg> params = {});
