#pragma once

namespace Engine {

class DiContainer;

// Fills a container with bindings; run it with DiContainer::Install.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings() = 0;

protected:
    // The container being filled; set by DiContainer::Install before InstallBindings runs.
    DiContainer& Container() const { return *_container; }

private:
    friend class DiContainer;
    DiContainer* _container = nullptr;
};

} // namespace Engine
