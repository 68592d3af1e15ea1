#pragma once

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <type_traits>

namespace Platform {

// A shared library loaded the first time it is wanted rather than when the game starts,
// with the functions the game takes from it. T names its file (kFileName) and takes its
// functions in TakeFunctions (with Take); it may start the library in Start. Loaded once
// for the process and kept; Load is safe from any thread.
template <class T>
class LoadedLibrary {
public:
    // The library, or nullptr when it cannot be loaded (error() says why).
    static const T* Load()
    {
        static T library;
        static bool loaded = false;
        static std::once_flag once;
        std::call_once(once, [] { loaded = library.Open(); });
        return loaded ? &library : nullptr;
    }
    static const std::string& error() { return Error(); }

protected:
    static std::string& Error()
    {
        static std::string error;
        return error;
    }

    template <class F> void Take(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(_handle, name));
        _complete = _complete && function;
    }
    bool Start() { return true; }

private:
    bool Open()
    {
        _handle = dlopen(T::kFileName, RTLD_NOW | RTLD_LOCAL);
        if (!_handle) {
            const char* reason = dlerror();
            Error() = std::string(T::kFileName) + " cannot be loaded: " + (reason ? reason : "unknown reason");
            return false;
        }
        T& self = static_cast<T&>(*this);
        self.TakeFunctions();
        if (!_complete) {
            Error() = std::string(T::kFileName) + " lacks functions the game needs";
            return false;
        }
        return self.Start();
    }

    void* _handle = nullptr;
    bool _complete = true;
};

} // namespace Platform
