#include "gadgets/TFreeMemView.h"

#include "framework/platform/Platform.h"
#include "gadgets/GadgetText.h"
#include "gadgets/NumberText.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t freeKB() {
    auto bytes = Platform::current().memory().availableBytes();
    return static_cast<std::int64_t>(bytes / 1024);
}

std::int32_t clampKB(std::int64_t kb) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(kb, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::string TFreeMemView::freeText(std::int64_t kb, int width) {
    static constexpr const char* units[] = {" K", " M", " G", " T"};
    std::int64_t n = kb;
    std::string text;
    for (const char* unit : units) {
        text = "Libre: " + std::to_string(n) + unit;
        if (static_cast<int>(text.size()) <= width) break;
        n /= 1024;
    }
    return text;
}

void TFreeMemView::read() {
    readMs_ = Platform::current().clock().monotonicMs();
    kb_ = freeKB();
}

void TFreeMemView::Draw() {
    if (readMs_ < 0) read();
    LastKB = clampKB(kb_);
    drawGadgetText(*this, freeText(kb_, size.x));
}

void TFreeMemView::Update() {
    if (msUntilReading() != 0) return;
    read();
    if (clampKB(kb_) != LastKB) DrawView();
}

int TFreeMemView::msUntilReading() const {
    if (!GetState(sfVisible)) return -1;
    if (readMs_ < 0) return 0;
    const std::int64_t left = readMs_ + readEveryMs - Platform::current().clock().monotonicMs();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, readEveryMs));
}
