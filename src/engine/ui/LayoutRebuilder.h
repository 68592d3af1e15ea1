#pragma once

#include <cstdint>

namespace Engine {

// Keeps layout groups up to date. Layout values that do not live in rect
// transforms (texts, group settings) report their changes here so the
// per-frame pass knows something may need laying out again.
class LayoutRebuilder {
public:
    static void MarkLayoutDirty() { ++s_dirtyVersion; }
    static std::uint64_t dirtyVersion() { return s_dirtyVersion; }

private:
    static inline std::uint64_t s_dirtyVersion = 1;
};

} // namespace Engine
