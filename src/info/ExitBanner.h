#pragma once
#include "framework/platform/Platform.h"

#include <vector>

struct Credits;

// The farewell written once the interface has closed: a bright line, an
// empty one, the credit line and another empty one.
std::vector<BannerLine> exitBannerLines(const Credits& credits);
