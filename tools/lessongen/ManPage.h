#pragma once
// The man page's source: a scdoc text whose line "%KEYS%" is replaced by the
// key list, in the page's language.
#include "KeyList.h"

#include <string>
#include <string_view>

namespace lessongen {

enum class ManLanguage { Spanish, English };

// The key list as scdoc: a subsection per heading, a definition per key.
std::string keysAsScdoc(const KeyList& keys, ManLanguage language);

// The page with its "%KEYS%" line filled in; throws when it has none.
std::string fillManPage(std::string_view page, const KeyList& keys, ManLanguage language);

} // namespace lessongen
