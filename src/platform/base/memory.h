#pragma once

namespace dw {

/// Hands the free pages of the heap back to the system. Loading leaves many behind that the frames after it never
/// touch again; call it once a load is over, not each frame.
void return_free_memory();

}  // namespace dw
