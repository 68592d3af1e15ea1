#pragma once

namespace Platform {

// Which operating system the game was built for, where a service behaves differently on it.
class RuntimePlatform {
public:
    static constexpr bool IsAndroid()
    {
#if defined(__ANDROID__)
        return true;
#else
        return false;
#endif
    }
};

} // namespace Platform
