#include "platform/base/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dw {
namespace {

/// Blocks from this size on (a tune, a picture's pixels, a mesh) are mapped apart; smaller ones are too many to.
constexpr int k_large_block_bytes = 1024 * 1024;
/// A free top of the heap from this size on goes back.
constexpr int k_free_top_bytes = 128 * 1024;

}  // namespace

void give_large_blocks_back() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, k_large_block_bytes);
    mallopt(M_TRIM_THRESHOLD, k_free_top_bytes);
#endif
}

void return_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace dw
