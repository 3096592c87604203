#pragma once
// Live heap blocks and bytes of this process, to see whether work that
// should give back all it took did so. The normal build counts through its
// own global operator new and delete (HeapCounter.cpp); under AddressSanitizer,
// whose allocator must stay in place, through the sanitizer's allocation hooks.
// Only the difference between two readings means anything.
#include <cstdint>

struct HeapCount {
    long long blocks = 0;  // allocations not yet freed
    long long bytes = 0;   // their size
};

HeapCount liveHeap();

// LeakSanitizer's check of the moment, where there is one: the number of
// leaks it found (0 without a sanitizer).
int leakCheckNow();
