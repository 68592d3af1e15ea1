/*
 * Creates services from their bindings on demand, records each one made, and tears them down in
 * reverse order. A lookup finds the bindings by contract type and id, obtains an instance, reusing
 * it for single bindings, and casts it to the contract asked for. Starting runs the queued
 * injections, then creates the non-lazy services, then initializes. Services made from a template
 * live in the scene and can be destroyed there, so their liveness is checked before use. One
 * container per runtime can be registered as the application's.
 */
#include "engine/di/DiContainer.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/di/DiSceneInstance.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Installer.h"
#include "engine/rx/IDisposable.h"
#include "engine/templates/TemplateLibrary.h"

#include <algorithm>

namespace Engine {

// A runtime's shared container.
struct ApplicationOfRuntime {
    DiContainer* container = nullptr;
};

namespace {
std::string Described(const std::string& name, std::string_view id)
{
    return id.empty() ? name : name + " with id '" + std::string(id) + "'";
}
} // namespace

// Objects are stored as void pointers, so each contract's own cast must adjust the address; with
// several base classes it can differ from the object's. Gives nullptr for a type that is no
// contract, or while the binding has no concrete class yet.
void* DiContainer::Binding::Cast(const Made& made, std::type_index type) const
{
    for (const Contract& contract : contracts)
        if (contract.type == type && contract.cast)
            return contract.cast(made.object);
    return nullptr;
}

bool DiContainer::Binding::Has(std::type_index type) const
{
    return std::any_of(contracts.begin(), contracts.end(), [type](const Contract& c) { return c.type == type; });
}

DiContainer::DiContainer() = default;

// Tears down in stages: every Dispose runs before the first service is destroyed, so a service may
// still use others while disposing.
DiContainer::~DiContainer()
{
    // The link no longer locks once the runtime's entry is gone, and the comparison leaves a
    // container registered later in place.
    if (const auto application = _applicationOf.lock(); application && application->container == this)
        application->container = nullptr;
    const std::type_index disposable(typeid(Rx::IDisposable));
    // A dependency made while its user was being created is recorded before that user, so going
    // backwards disposes the user first. Only bindings that list IDisposable as a contract take
    // part.
    for (auto it = _made.rbegin(); it != _made.rend(); ++it) {
        const auto& [binding, made] = *it;
        if (binding->Has(disposable) && (!made.alive || *made.alive))
            static_cast<Rx::IDisposable*>(binding->Cast(made, disposable))->Dispose();
    }
    // Destroyed while the services they were injected with still exist.
    for (auto it = _made.rbegin(); it != _made.rend(); ++it)
        if (it->second.sceneObject && *it->second.alive)
            it->second.runtime->Destroy(*it->second.sceneObject);
    // The copies held by single bindings go first, so that the loop below decides when each
    // service is let go.
    for (const auto& binding : _bindings)
        binding->instance.reset();
    // Popped one by one because clearing the whole list would not promise newest-first order.
    while (!_made.empty())
        _made.pop_back();
}

DiContainer* DiContainer::Application()
{
    const ApplicationOfRuntime* application = Runtime::FindCurrent<ApplicationOfRuntime>();
    return application ? application->container : nullptr;
}

// Needs a current runtime. Passing nullptr unregisters; otherwise the container keeps a link to
// the entry, which its destructor uses to clear it.
void DiContainer::SetApplication(DiContainer* container)
{
    RuntimeServices& services = Runtime::Current().services();
    services.Get<ApplicationOfRuntime>().container = container;
    if (container)
        container->_applicationOf = services.FindShared<ApplicationOfRuntime>();
}

DiContainer::Binding& DiContainer::AddBinding()
{
    if (_started)
        Logger::Warning("[DiContainer] A binding was added after the container started; it is created on first use");
    // Each binding has its own allocation, so references held by builders and pointers in _made
    // survive the list growing.
    _bindings.push_back(std::make_unique<Binding>());
    return *_bindings.back();
}

void DiContainer::Install(Installer& installer)
{
    // Set before InstallBindings runs, so the installer already has its container there.
    installer._container = this;
    installer.InstallBindings();
}

void DiContainer::Start()
{
    if (_started) {
        Logger::Error("[DiContainer] Start called twice; ignored");
        return;
    }
    // Set before any work, so a Start called from an injection or a constructor is refused rather
    // than run again.
    _started = true;
    std::vector<std::function<void()>> queued;
    // Swapped out so that an injection which queues another does not change the list being walked.
    queued.swap(_injectQueue);
    for (const auto& inject : queued)
        inject();
    // By index: creating a service may add bindings.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = *_bindings[i];
        if (binding.nonLazy && !(binding.single && binding.instance))
            Obtain(binding);
    }
    // The list is complete before the first Initialize runs.
    for (IInitializable* service : ResolveAll<IInitializable>())
        service->Initialize();
}

std::vector<DiContainer::Binding*> DiContainer::Matching(std::type_index type, std::string_view id)
{
    std::vector<Binding*> found;
    // The id must match exactly, so a lookup with an empty id does not find a binding that was
    // given one. Results keep the order in which the bindings were added.
    for (const auto& binding : _bindings)
        if (binding->id == id && binding->Has(type))
            found.push_back(binding.get());
    return found;
}

void* DiContainer::ResolveOne(std::type_index type, std::string_view id, const std::string& name, bool required)
{
    const std::vector<Binding*> found = Matching(type, id);
    if (found.empty()) {
        if (required)
            Logger::Error("[DiContainer] No binding of " + Described(name, id));
        return nullptr;
    }
    // Ambiguity is logged even for an optional lookup; only a missing binding is passed over
    // quietly then.
    if (found.size() > 1) {
        Logger::Error("[DiContainer] " + std::to_string(found.size()) + " bindings of " + Described(name, id) +
                      " where one was expected; use ResolveAll");
        return nullptr;
    }
    return InstanceOf(*found.front(), type);
}

std::optional<DiContainer::Made> DiContainer::Obtain(Binding& binding)
{
    if (binding.single && binding.instance)
        return binding.instance;
    if (!binding.make) {
        Logger::Error("[DiContainer] The binding of " + binding.name + " does not say how to create it");
        return std::nullopt;
    }
    // If A needs B and B needs A, the second request for A arrives while its flag is still set and
    // ends here instead of recursing without end.
    if (binding.creating) {
        Logger::Error("[DiContainer] Circular dependency while creating " + binding.name);
        return std::nullopt;
    }
    binding.creating = true;
    Made made = binding.make(*this);
    binding.creating = false;
    // A failed creation is not recorded, so even a single binding tries again on the next request.
    if (!made.object)
        return std::nullopt;
    // Recorded after make returns, which puts dependencies ahead of their users. Transient
    // instances are recorded too, so they stay until the container goes.
    _made.emplace_back(&binding, made);
    if (binding.single)
        binding.instance = made;
    return made;
}

void* DiContainer::InstanceOf(Binding& binding, std::type_index type)
{
    const std::optional<Made> made = Obtain(binding);
    if (!made)
        return nullptr;
    // The flag is null for services outside the scene. A destroyed single instance is not made
    // anew: the binding keeps it, and later requests fail here as well.
    if (made->alive && !*made->alive) {
        Logger::Error("[DiContainer] The scene object made for " + binding.name + " was destroyed");
        return nullptr;
    }
    return binding.Cast(*made, type);
}

void DiContainer::InjectGameObject(SceneObject& object)
{
    // A snapshot: an Inject hook may add components.
    std::vector<Component*> components;
    for (const auto& component : object.components())
        components.push_back(component.get());
    for (Component* component : components)
        if (auto* injectable = dynamic_cast<IInjectable*>(component))
            injectable->Inject(*this);
    // Parents are injected before their children. The count is read on each pass, so children
    // appended by an Inject hook are visited too.
    for (int i = 0; i < object.childCount(); ++i)
        InjectGameObject(*object.GetChild(i));
}

DiContainer::Made DiContainer::InstantiateTemplate(const Component& original)
{
    if (!Runtime::HasCurrent()) {
        Logger::Error("[DiContainer] No engine runtime to put a template copy in");
        return {};
    }
    Runtime& runtime = Runtime::Current();
    const SceneObject& source = original.gameObject();
    const auto& sourceComponents = source.components();
    const auto at = std::find_if(sourceComponents.begin(), sourceComponents.end(),
                                 [&](const auto& component) { return component.get() == &original; });
    // The component's position identifies its counterpart in the copy, which relies on Copy
    // keeping the component order.
    const auto index = static_cast<std::size_t>(at - sourceComponents.begin());

    std::unique_ptr<SceneObject> copy = TemplateLibrary::Of(runtime).Copy(source);
    Made made;
    // Stored as a Component pointer; the binding's make function casts it back through Component
    // to the concrete class.
    made.object = copy->components()[index].get();
    // The marker is added to the copy, not the template, and its flag tells the container when the
    // scene has destroyed the object.
    made.alive = copy->AddComponent<DiSceneInstance>().alive();
    made.sceneObject = copy.get();
    // Remembered so that the destructor destroys the copy in the runtime that holds it, whichever
    // is current by then.
    made.runtime = &runtime;
    // Injected before the copy wakes up, so Awake already sees its services.
    InjectGameObject(*copy);
    runtime.DontDestroyOnLoad(runtime.AddRoot(std::move(copy)));
    return made;
}

} // namespace Engine
