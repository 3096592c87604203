#pragma once
// A reserve of memory held for the moment an allocation cannot be met: it
// is given back then and the allocation tried again, so the program can
// still say so (a message box) and carry on instead of ending. While it is
// spent memory counts as low. One per process, taken by the program.
#include <cstddef>

class SafetyPool {
public:
    // Enough for what the out-of-memory report needs beyond what is already
    // there: its dialog, and the allocator's next extension of the heap.
    static constexpr std::size_t kBytes = 256 * 1024;

    // Takes the reserve and answers failed allocations from it.
    static void install();
    // Gives it back and leaves failed allocations to throw std::bad_alloc.
    static void uninstall();
    // Given back: an allocation needed it, or release() was called.
    static bool spent();
    static void release();
    // Takes it again; false when memory does not allow it yet.
    static bool refill();
};
