#pragma once

#include "engine/SceneObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"

#include <memory>
#include <vector>

namespace Platform {
class IFirebaseServices;
}

namespace Quorvane::Core::Installers {

// The game's container and the installers that fill it: the framework, the
// loading pipeline, the Firebase module and the advertising settings, then
// whatever later services add. Start() installs them all and starts the
// container; the loader runs its waiters from the next frame on, beside
// whatever the game shows. Needs the engine runtime, and must go before it.
class ProjectContext {
public:
    // The SDK stand-ins the installers' services talk to.
    struct PlatformServices {
        std::shared_ptr<Platform::IFirebaseServices> firebase;
    };

    // This device's services, configured by the packaged settings.
    static PlatformServices ForThisDevice();

    explicit ProjectContext(PlatformServices services = ForThisDevice());
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    // Before Start: a later service module's installer, run after the built-in ones.
    void AddInstaller(std::unique_ptr<Engine::Installer> installer);
    void Start();

    Engine::DiContainer& container() { return _container; }

private:
    PlatformServices _services;
    // The authored template objects the loader and the Firebase manager are copied from.
    Engine::SceneObject _loaderTemplate{"CoreLoader"};
    Engine::SceneObject _firebaseTemplate{"FirebaseManager"};
    std::vector<std::unique_ptr<Engine::Installer>> _installers;
    // Last: torn down first, while what it was given still exists.
    Engine::DiContainer _container;
};

} // namespace Quorvane::Core::Installers
