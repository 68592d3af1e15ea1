#pragma once

#include "engine/di/Factory.h"
#include "engine/di/IInjectable.h"
#include "engine/di/InterfaceList.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

struct ApplicationOfRuntime;
class Component;
class Installer;
class Runtime;
class SceneObject;
template <class... Contracts> class BindingBuilder;
template <class T, class... Args> class FactoryBindingBuilder;

// A small dependency-injection container.
//
//     container.Bind<IStorage>().To<Storage>().AsSingle();
//     container.BindInterfacesAndSelfTo<AdsManagerCore>().AsSingle().NonLazy();
//     container.Bind<bool>().WithId("AutoStartWaiters").FromValue(false);
//     container.BindFactory<ActionCommand, ActionCommand::Action>();
//     container.Start();                       // eager services, then IInitializable
//     IStorage* storage = container.Resolve<IStorage>();
//
// An object the container creates is built with a constructor taking the
// container when it has one (otherwise the default constructor), then its
// `Inject(DiContainer&)` hook runs when it declares one (IInjectable.h).
// Services live as long as the container; a missing binding is logged and
// answers nullptr (or an empty list), never a crash.
class DiContainer {
public:
    DiContainer();
    // Disposes the services bound as Rx::IDisposable (newest first), destroys
    // the scene objects made from templates, then frees the services.
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // The container the current runtime's application shares; nullptr until
    // one is set, outside any runtime, and once that container is gone.
    static DiContainer* Application();
    // Sets it for the current runtime.
    static void SetApplication(DiContainer* container);

    // --- bindings (made before Start)
    template <class... Contracts> BindingBuilder<Contracts...> Bind();
    // T as itself and as every interface listed in T::Interfaces (InterfaceList.h).
    template <class T> auto BindInterfacesAndSelfTo();
    // Binds Factory<T, Args...>; by default it makes T(args...) and injects it.
    template <class T, class... Args> FactoryBindingBuilder<T, Args...> BindFactory();
    void Install(Installer& installer);
    // Injects an existing object when the container starts (at once if it has).
    template <class T> void QueueForInject(T& object);

    // Runs queued injections, creates the eager (NonLazy) services in binding
    // order, then initialises every service bound as IInitializable.
    void Start();

    // --- resolution
    // The one service bound as T (under `id`); nullptr, logged, when there is
    // none or more than one.
    template <class T> T* Resolve(std::string_view id = {});
    // As Resolve, without a log line when there is none: optional dependencies.
    template <class T> T* TryResolve(std::string_view id = {});
    // Every service bound as T (under `id`), in binding order.
    template <class T> std::vector<T*> ResolveAll(std::string_view id = {});
    // A new T, built and injected like a service, that the caller owns.
    template <class T> std::unique_ptr<T> Instantiate();
    // Runs the object's Inject hook, when it has one.
    template <class T> void Inject(T& object);
    // Injects every IInjectable component of the subtree.
    void InjectGameObject(SceneObject& object);

private:
    template <class... Contracts> friend class BindingBuilder;
    template <class T, class... Args> friend class FactoryBindingBuilder;

    struct Made {
        void* object = nullptr;           // the concrete object
        std::shared_ptr<void> owner;      // set when the container owns it
        std::shared_ptr<bool> alive;      // template copies: false once the scene object is gone
        SceneObject* sceneObject = nullptr;
        Runtime* runtime = nullptr;
    };

    struct Binding {
        struct Contract {
            std::type_index type;
            void* (*cast)(void*) = nullptr; // concrete pointer to contract pointer
        };
        std::vector<Contract> contracts;
        std::string id;
        std::string name; // for messages
        bool single = false;
        bool nonLazy = false;
        std::function<Made(DiContainer&)> make;
        std::optional<Made> instance;
        bool creating = false;

        void* Cast(const Made& made, std::type_index type) const;
        bool Has(std::type_index type) const;
    };

    template <class C> static Made Own(std::unique_ptr<C> object);
    Binding& AddBinding();
    std::vector<Binding*> Matching(std::type_index type, std::string_view id);
    void* ResolveOne(std::type_index type, std::string_view id, const std::string& name, bool required);
    std::optional<Made> Obtain(Binding& binding);
    void* InstanceOf(Binding& binding, std::type_index type);
    // Copies the template's object, injects it, puts it in the scene; object = the copied component.
    Made InstantiateTemplate(const Component& original);

    std::vector<std::unique_ptr<Binding>> _bindings;
    std::vector<std::pair<Binding*, Made>> _made; // creation order
    std::vector<std::function<void()>> _injectQueue;
    bool _started = false;
    // Where this container is a runtime's application, so that it lets go when it goes first.
    std::weak_ptr<ApplicationOfRuntime> _applicationOf;
};

template <class T>
concept ContainerConstructible = std::constructible_from<T, DiContainer&> || std::default_initializable<T>;

template <class T>
concept HasInjectHook = requires(T& object, DiContainer& container) { object.Inject(container); };

} // namespace Engine

#include "engine/di/BindingBuilder.h"
#include "engine/di/FactoryBindingBuilder.h"

namespace Engine {

template <class... Contracts> BindingBuilder<Contracts...> DiContainer::Bind()
{
    return BindingBuilder<Contracts...>(AddBinding());
}

namespace detail {
template <class T, class... Interfaces>
BindingBuilder<T, Interfaces...> BindWithInterfaces(DiContainer& container, InterfaceList<Interfaces...>)
{
    return container.Bind<T, Interfaces...>();
}
} // namespace detail

template <class T> auto DiContainer::BindInterfacesAndSelfTo()
{
    if constexpr (DeclaresInterfaces<T>)
        return detail::BindWithInterfaces<T>(*this, typename T::Interfaces{});
    else
        return Bind<T>();
}

template <class T, class... Args> FactoryBindingBuilder<T, Args...> DiContainer::BindFactory()
{
    return FactoryBindingBuilder<T, Args...>(Bind<Factory<T, Args...>>());
}

template <class T> void DiContainer::QueueForInject(T& object)
{
    if (_started)
        Inject(object);
    else
        _injectQueue.push_back([this, &object] { Inject(object); });
}

template <class T> T* DiContainer::Resolve(std::string_view id)
{
    return static_cast<T*>(ResolveOne(typeid(T), id, FullTypeName<T>(), true));
}

template <class T> T* DiContainer::TryResolve(std::string_view id)
{
    return static_cast<T*>(ResolveOne(typeid(T), id, FullTypeName<T>(), false));
}

template <class T> std::vector<T*> DiContainer::ResolveAll(std::string_view id)
{
    std::vector<T*> found;
    for (Binding* binding : Matching(typeid(T), id))
        if (void* instance = InstanceOf(*binding, typeid(T)))
            found.push_back(static_cast<T*>(instance));
    return found;
}

template <class T> std::unique_ptr<T> DiContainer::Instantiate()
{
    static_assert(ContainerConstructible<T>, "needs a default constructor or one taking the container");
    std::unique_ptr<T> object;
    if constexpr (std::constructible_from<T, DiContainer&>)
        object = std::make_unique<T>(*this);
    else
        object = std::make_unique<T>();
    Inject(*object);
    return object;
}

template <class T> void DiContainer::Inject(T& object)
{
    if constexpr (HasInjectHook<T>)
        object.Inject(*this);
}

template <class C> DiContainer::Made DiContainer::Own(std::unique_ptr<C> object)
{
    Made made;
    made.object = object.get();
    made.owner = std::shared_ptr<void>(std::move(object));
    return made;
}

} // namespace Engine
