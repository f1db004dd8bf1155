#pragma once
// Component types by name: how to create one, which hooks it overrides and what it derives from.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Behaviour.h"

namespace engine {

class ComponentType {
 public:
  std::string name;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  // copies reflected fields only
  bool (*isInstance)(const Component&) = nullptr;                   // this type or a subclass
  std::uint32_t hooks = 0;
  bool isBehaviour = false;
};

class ComponentRegistry {
 public:
  template <class T>
  static const ComponentType& Register(std::string_view name = T::kTypeName);
  static const ComponentType* Find(std::string_view name);
  static std::vector<const ComponentType*> All();
  // Whether any type registered so far overrides the hook (types added from code register on
  // their first AddComponent, so this is true once such a component can exist).
  static bool AnyTypeHas(std::uint32_t hook) { return (HooksOfAll() & hook) != 0; }

 private:
  static const ComponentType& Add(std::unique_ptr<ComponentType> type);
  static std::uint32_t& HooksOfAll();
};

namespace detail {
template <class T>
std::uint32_t OverriddenHooks() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    std::uint32_t h = 0;
    if (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) h |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::OnBecameVisible), decltype(&Behaviour::OnBecameVisible)>) h |= kHookBecameVisible;
    return h;
  }
}
// Copies the reflected fields of one component into a fresh one of the same type.
void CopyReflectedFields(Component& dst, Component& src);
}  // namespace detail

template <class T>
const ComponentType& ComponentRegistry::Register(std::string_view name) {
  auto type = std::make_unique<ComponentType>();
  type->name = std::string(name);
  type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  type->clone = [](const Component& src) -> std::unique_ptr<Component> {
    auto copy = std::make_unique<T>();
    detail::CopyReflectedFields(*copy, const_cast<Component&>(src));
    if constexpr (std::is_base_of_v<Behaviour, T>)
      static_cast<Behaviour&>(*copy).SetEnabled(static_cast<const Behaviour&>(src).Enabled());
    return copy;
  };
  type->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  type->hooks = detail::OverriddenHooks<T>();
  type->isBehaviour = std::is_base_of_v<Behaviour, T>;
  return Add(std::move(type));
}

// At namespace scope in a component's .cpp: registers the type when the program starts.
#define ORVANE_REGISTER_COMPONENT(Type) ORVANE_REGISTER_COMPONENT_AT(Type, __COUNTER__)
#define ORVANE_REGISTER_COMPONENT_AT(Type, n) ORVANE_REGISTER_COMPONENT_NAMED(Type, n)
#define ORVANE_REGISTER_COMPONENT_NAMED(Type, n) \
  static const ::engine::ComponentType& orvane_registered_##n = ::engine::ComponentRegistry::Register<Type>()

}  // namespace engine
