/*
 * Creates the confetti from its template on Awake and collects the emitters, so Play only has to
 * start them; before Awake it does nothing.
 */
#include "game/screens/CameraParticles.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/templates/ComponentRegistry.h"

void CameraParticles::Register(Engine::ComponentRegistry& registry)
{
    registry.Add<CameraParticles>("CameraParticles")
        .TemplateProperty("particles", [](CameraParticles& self, Engine::TemplateRef confetti) { self._template = std::move(confetti); });
}

void CameraParticles::Awake()
{
    // Keeps a repeated Awake from adding a second instance and listing its emitters twice.
    if (_particles || !_template)
        return;
    _particles = _template.Instantiate(&gameObject());
    if (!_particles)
        return;
    for (const auto& child : _particles->children())
        if (auto* emitter = child->GetComponent<Engine::ParticleSystem>())
            _particleSystems.push_back(emitter);
}

void CameraParticles::Play()
{
    for (Engine::ParticleSystem* emitter : _particleSystems)
        emitter->Play();
}
