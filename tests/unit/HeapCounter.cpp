/*
 * Keeps two running totals, live blocks and live bytes, which liveHeap() reads. With
 * TIVEL_SANITIZED defined, hooks given to the sanitizer runtime move the totals. Otherwise the
 * replaced global operator new and delete do, through allocate, allocateAligned and release; there
 * a direct malloc or free is not counted.
 */
#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(TIVEL_SANITIZED)
// The sanitizer runtime's own interface (GCC ships no headers for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
int __lsan_do_recoverable_leak_check();
}

namespace {
std::atomic<long long> gBlocks{0};
std::atomic<long long> gBytes{0};

void onAlloc(const volatile void*, std::size_t size) {
    gBlocks.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
}
// The hook gets no size, so the runtime is asked for it; its answer is the size requested, the
// same figure onAlloc added.
void onFree(const volatile void* p) {
    gBlocks.fetch_sub(1, std::memory_order_relaxed);
    gBytes.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(p)),
                     std::memory_order_relaxed);
}

// Counting starts when the hooks go in: only differences mean anything.
const bool gHooked = __sanitizer_install_malloc_and_free_hooks(onAlloc, onFree) != 0;
} // namespace

HeapCount liveHeap() {
    (void)gHooked;
    return {gBlocks.load(), gBytes.load()};
}

int leakCheckNow() { return __lsan_do_recoverable_leak_check(); }

#else

namespace {
// Constant initialisation makes both ready before any static constructor can call operator new.
std::atomic<long long> gBlocks{0};
std::atomic<long long> gBytes{0};

// Adds the usable size, which may exceed the request. release() can read the same figure from the
// pointer alone, so the two cancel out.
void counted(void* p) {
    gBlocks.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a real pointer even for 0 bytes.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) {
            counted(p);
            return p;
        }
        // Fetched anew on each turn, since a handler may install another one. The loop ends when
        // memory is found, no handler is left or the handler throws.
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 give 163 / 64 *
    // 64 = 128. A size of 0 stays 0, and one whole alignment unit is requested instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    for (;;) {
        if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) {
            counted(p);
            return p;
        }
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

void release(void* p) noexcept {
    if (!p) return;
    gBlocks.fetch_sub(1, std::memory_order_relaxed);
    // Must come before the free: afterwards the block's size can no longer be asked.
    gBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

// The C library's own totals (mallinfo2) would count the blocks it keeps
// cached for reuse as taken, so the bytes are counted here too.
HeapCount liveHeap() { return {gBlocks.load(), gBytes.load()}; }

int leakCheckNow() { return 0; }

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(n, a);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t& t) noexcept {
    return operator new(n, a, t);
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
// Memory from aligned_alloc goes back through plain free, so the aligned forms share release() and
// need no alignment.
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { release(p); }

#endif
