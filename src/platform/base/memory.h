#pragma once

namespace dw {

/// Has every block of a megabyte or more taken straight from the system and handed back as soon as it is freed. By
/// default the allocator raises that bar each time such a block is freed, and the pictures, tunes and mesh copies that
/// loading makes for a moment then stay in the heap as free space that is still ours. Call it first thing.
void give_large_blocks_back();

/// Hands the free pages of the heap back to the system. Loading leaves many behind that the frames after it never
/// touch again; call it once a load is over, not each frame.
void return_free_memory();

}  // namespace dw
