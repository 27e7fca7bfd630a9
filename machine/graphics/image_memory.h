// The one allocator of image buffers, so that tests can make allocations fail.
#pragma once

#include <cstdint>

// Null when no memory is left.
void* image_alloc(uint32_t bytes);
void image_free(void* image);

namespace machine {

// Test hook: let `successes` more allocations succeed, then fail every one; -1 never fails.
void image_alloc_fail_after(int successes);
// Buffers handed out and not yet freed.
int image_alloc_live_count();
// Frees whatever is still out, at the end of a run.
void image_alloc_release_all();

}  // namespace machine
