#pragma once

#include <cstdint>
#include <cstring>

namespace Engine {

// A running 64-bit hash (FNV-1a over words) of the values a computation
// reads, so a cache can tell whether any of them changed.
struct Fingerprint {
    std::uint64_t value = 1469598103934665603ull;

    void Add(std::uint64_t word)
    {
        value ^= word;
        value *= 1099511628211ull;
    }
    void Add(float number)
    {
        // memcpy, not std::bit_cast: the web build's library has none.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(bool flag) { Add(static_cast<std::uint64_t>(flag)); }
    void Add(const void* pointer) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer))); }
};

} // namespace Engine
