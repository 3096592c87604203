#include "gadgets/TFreeMemView.h"

#include "framework/platform/Platform.h"
#include "gadgets/GadgetText.h"
#include "gadgets/NumberText.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t clampKB(std::int64_t kb) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(kb, std::numeric_limits<std::int32_t>::max()));
}

constexpr int kUnits = 4;  // K, M, G, T

// Which unit the text shows a figure in at this width: 0 for K, 1 for M, ...
int unitOf(std::int64_t kb, int width) {
    constexpr int kFixed = 9;  // "Libre: " and the unit
    for (int u = 0; u < kUnits - 1; ++u)
        if (kFixed + static_cast<int>(std::to_string(kb >> (10 * u)).size()) <= width) return u;
    return kUnits - 1;
}

} // namespace

std::string TFreeMemView::freeText(std::int64_t kb, int width) {
    static constexpr const char* units[kUnits] = {" K", " M", " G", " T"};
    const int u = unitOf(kb, width);
    return "Libre: " + std::to_string(kb >> (10 * u)) + units[u];
}

std::uint64_t TFreeMemView::textHoldsWithin(std::uint64_t bytes, int width) {
    // The text changes only where the figure crosses a multiple of its unit.
    const int u = unitOf(static_cast<std::int64_t>(bytes / 1024), width);
    const std::uint64_t unit = std::uint64_t{1024} << (10 * u);
    const std::uint64_t below = bytes % unit;
    return std::min(below, unit - below);
}

void TFreeMemView::read() {
    const MemoryProbe& probe = platform().memory();
    // Once a figure is shown, a reading need only tell whether its text
    // changes: the probe may spare itself the dear part of a reading.
    bytes_ = readMs_ < 0 ? probe.availableBytes() : probe.availableBytesWithin(textHoldsWithin(bytes_, size.x));
    readMs_ = platform().clock().monotonicMs();
}

void TFreeMemView::Draw() {
    if (readMs_ < 0) read();
    const auto kb = static_cast<std::int64_t>(bytes_ / 1024);
    LastKB = clampKB(kb);
    shown_ = freeText(kb, size.x);
    shownWidth_ = size.x;
    drawGadgetText(*this, shown_);
}

void TFreeMemView::Update() {
    if (msUntilReading() != 0) return;
    read();
    // In M or G most readings show the same text: redrawing it would cost
    // a pass over the screen for nothing.
    if (shownWidth_ != size.x || freeText(static_cast<std::int64_t>(bytes_ / 1024), size.x) != shown_) DrawView();
}

int TFreeMemView::msUntilReading() const {
    if (!GetState(sfVisible)) return -1;
    if (readMs_ < 0) return 0;
    const std::int64_t left = readMs_ + readEveryMs - platform().clock().monotonicMs();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, readEveryMs));
}
