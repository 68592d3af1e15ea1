#pragma once

namespace Engine {

// The interfaces a class is bound as by BindInterfacesAndSelfTo:
//     using Interfaces = Engine::InterfaceList<IAds, IInitializable>;
template <class... Interfaces>
struct InterfaceList {};

template <class T>
concept DeclaresInterfaces = requires { typename T::Interfaces; };

} // namespace Engine
