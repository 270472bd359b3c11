#include "platform/core/HeapReserve.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace icetag {

void reserveHeap(size_t bytes) {
    constexpr size_t kBlock = size_t{64} << 10;  // below any mmap threshold: from the heap
    // Freed memory stays for reuse (the trim threshold), and blocks up to 32 MB (the most
    // the allocator allows) come from the heap rather than from fresh mappings.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 2));
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (size_t done = 0; done < bytes; done += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        std::memset(block, 0, kBlock);
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
}

}  // namespace icetag
