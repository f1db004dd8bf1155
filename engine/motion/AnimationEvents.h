#pragma once
// Named operations that animation events may call. Game code registers its handler types once
// (at start-up, before content loads):
//   AnimationEvents::Register<Miner>("Mine", &Miner::Mine);
// An animator event naming "Mine" then calls Mine() on the Miner behaviour of its object. Names
// are looked up when the animator binds (at load and Awake), never while it plays.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Behaviour.h"

namespace engine {

class Object;

class AnimationEvents {
 public:
  struct Operation {
    std::string name;
    std::function<bool(const Behaviour&)> accepts;  // is the behaviour of the registered type?
    std::function<void(Behaviour&)> invoke;
  };
  // A registered operation found on a behaviour of an object.
  struct Binding {
    Behaviour* behaviour = nullptr;
    const Operation* operation = nullptr;
    explicit operator bool() const { return behaviour != nullptr; }
  };

  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Behaviour, T>, "animation event handlers are behaviours");
    Add({std::move(name), [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; },
         [method](Behaviour& b) { (static_cast<T&>(b).*method)(); }});
  }

  static bool IsRegistered(std::string_view name);
  // The first behaviour on the object (in component order) offering the operation.
  static Binding Find(const Object& object, std::string_view name);
  static void Clear();  // tests

 private:
  static void Add(Operation operation);
};

}  // namespace engine
