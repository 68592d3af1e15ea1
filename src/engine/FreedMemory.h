#pragma once

namespace Engine {

// Hands memory the program freed back to the system. glibc's allocator keeps
// freed blocks for reuse, so after a page closed (hundreds of objects, their
// textures) the process would stay as large as it was with the page open.
// It walks the heap (about a millisecond): for such moments, not every frame.
// Elsewhere (the browser) it does nothing.
class FreedMemory {
public:
    static void HandBack();
    // Before any thread starts: every thread allocates from the one heap.
    // glibc gives each thread that allocates a heap of its own, whose free
    // top is never handed back (the picture loaders' once a page opened).
    static void ShareOneHeap();
};

} // namespace Engine
