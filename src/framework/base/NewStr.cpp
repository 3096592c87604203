#include "framework/base/NewStr.h"

#include <algorithm>

PString NewStr(std::string_view s) {
    if (s.empty()) return nullptr;
    return std::make_unique<std::string>(s.substr(0, std::min<std::size_t>(s.size(), 255)));
}

void DisposeStr(PString& p) { p.reset(); }

std::string_view StrOf(const std::string* p) { return p ? std::string_view(*p) : std::string_view(); }
