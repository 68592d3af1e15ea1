#include "engine/FreedMemory.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc's
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void FreedMemory::HandBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void FreedMemory::ShareOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace Engine
