#include "framework/base/SafetyPool.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

void* gPool = nullptr;
bool gInstalled = false;

// operator new's answer to a failure: once the reserve, then bad_alloc.
void onAllocationFailure() {
    if (!gPool) throw std::bad_alloc();
    std::free(gPool);
    gPool = nullptr;
}

} // namespace

void SafetyPool::install() {
    gInstalled = true;
    refill();
    std::set_new_handler(onAllocationFailure);
}

void SafetyPool::uninstall() {
    std::set_new_handler(nullptr);
    release();
    gInstalled = false;
}

bool SafetyPool::spent() { return gInstalled && !gPool; }

void SafetyPool::release() {
    std::free(gPool);
    gPool = nullptr;
}

bool SafetyPool::refill() {
    if (gPool) return true;
    gPool = std::malloc(kBytes);
    // Touched, so that it is memory the system has given and not a promise.
    if (gPool) std::memset(gPool, 0, kBytes);
    return gPool != nullptr;
}
