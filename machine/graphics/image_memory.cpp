// The one allocator of image buffers, with the hook that lets tests run out of memory.
#include "machine/graphics/image_memory.h"

#include <cstdlib>
#include <unordered_set>

namespace machine {
namespace {

struct ImageMemory {
    int successes_left = -1;  // -1: allocations never fail
    std::unordered_set<void*> live;
};
ImageMemory memory;

}  // namespace

void image_alloc_fail_after(int successes) {
    memory.successes_left = successes;
}

int image_alloc_live_count() {
    return static_cast<int>(memory.live.size());
}

void image_alloc_release_all() {
    for (void* image : memory.live) {
        std::free(image);
    }
    memory.live.clear();
}

}  // namespace machine

using machine::memory;

void* image_alloc(uint32_t bytes) {
    if (memory.successes_left == 0) {
        return nullptr;
    }
    void* image = std::malloc(bytes > 0 ? bytes : 1);
    if (image == nullptr) {
        return nullptr;
    }
    if (memory.successes_left > 0) {
        --memory.successes_left;
    }
    memory.live.insert(image);
    return image;
}

void image_free(void* image) {
    // Only what this allocator handed out is freed, and only once.
    if (memory.live.erase(image) > 0) {
        std::free(image);
    }
}
