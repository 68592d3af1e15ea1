#pragma once

namespace Engine {

// What kind of build this is. A development build (configured with
// -DGLYPHICA_DEVELOPMENT_BUILD=ON) is one a developer plays while working on
// the game: it must not pollute the player statistics, so it reports no
// analytics. The release and sanitizer builds, and every test, are not.
class BuildInfo {
public:
#if GLYPHICA_DEVELOPMENT_BUILD
    static constexpr bool kDevelopmentBuild = true;
#else
    static constexpr bool kDevelopmentBuild = false;
#endif
};

} // namespace Engine
