#pragma once

#include "game/wiring/ProjectContext.h"
#include "platform/IFirebaseServices.h"

#include <memory>

// This device's services, the Firebase ones (remote values, identity) replaced by `firebase`.
inline Quorvane::Core::Installers::ProjectContext::PlatformServices ServicesWithFirebase(std::shared_ptr<Platform::IFirebaseServices> firebase)
{
    auto services = Quorvane::Core::Installers::ProjectContext::ForThisDevice();
    services.firebase = std::move(firebase);
    return services;
}
