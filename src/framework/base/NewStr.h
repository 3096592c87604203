#pragma once
// Heap strings for texts kept in collections. As the framework always did,
// NewStr of an empty text gives no string at all (null), so an empty line
// costs no allocation; StrOf reads either back as a view.
#include <memory>
#include <string>
#include <string_view>

using PString = std::unique_ptr<std::string>;

// A heap copy of s, cut to 255 characters; null when s is empty.
PString NewStr(std::string_view s);
// Frees the string (null is fine) and leaves the pointer null.
void DisposeStr(PString& p);
// The text of a heap string; empty for null.
std::string_view StrOf(const std::string* p);
inline std::string_view StrOf(const PString& p) { return StrOf(p.get()); }
