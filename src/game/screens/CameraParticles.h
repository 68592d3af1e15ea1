#pragma once

#include "engine/ComponentOf.h"
#include "engine/templates/TemplateRef.h"

#include <vector>

namespace Engine {
class ComponentRegistry;
class ParticleSystem;
class SceneObject;
} // namespace Engine

// The confetti: an instance of its template, a group of emitters, one on each
// direct child. Play starts them all; the instance goes with this object.
class CameraParticles : public Engine::ComponentOf<CameraParticles> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    const std::vector<Engine::ParticleSystem*>& particleSystems() const { return _particleSystems; }
    void Play();

    void Awake() override;

private:
    Engine::TemplateRef _template;
    Engine::SceneObject* _particles = nullptr;
    std::vector<Engine::ParticleSystem*> _particleSystems;
};
