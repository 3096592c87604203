/*
 * Holds the single installed platform in a function-local static, built on first use; installing
 * another destroys the one before.
 */
#include "framework/platform/Platform.h"

#include <stdexcept>

namespace {
std::unique_ptr<Platform>& slot() {
    static std::unique_ptr<Platform> p;
    return p;
}
} // namespace

Platform& Platform::current() {
    if (!slot()) throw std::logic_error("no platform installed");
    return *slot();
}

void Platform::install(std::unique_ptr<Platform> p) { slot() = std::move(p); }
// Ownership passes to the caller and the slot is left empty.
std::unique_ptr<Platform> Platform::uninstall() { return std::move(slot()); }
bool Platform::installed() { return slot() != nullptr; }
