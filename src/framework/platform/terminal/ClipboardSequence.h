#pragma once
// The sequence that hands a text to the system clipboard through the
// terminal (OSC 52): xterm with its option on, tmux with set-clipboard, most
// terminals of today. Nothing answers, so whether it arrived is unknown.
#include <string>
#include <string_view>

namespace clipboard {

// The text (UTF-8) in base64, for the clipboard selection, ended by BEL.
std::string osc52(std::string_view utf8);

// Standard base64 with padding.
std::string base64(std::string_view bytes);

} // namespace clipboard
