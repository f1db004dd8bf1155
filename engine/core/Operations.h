#pragma once
// Named parameterless operations on behaviours, which content can call by name: animation events
// at an impact frame, scene events bound by designers. Game code registers its types once, at
// start-up, before content loads:
//   Operations::Register<Miner>("Mine", &Miner::Mine);
// A call naming "Mine" on an object then runs Mine() on that object's Miner. Names are looked up
// when content binds them (at load and Awake), never while it plays.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Behaviour.h"

namespace engine {

class Object;

class Operations {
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
    void Invoke() const { operation->invoke(*behaviour); }
  };

  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    static_assert(std::is_base_of_v<Behaviour, T>, "operations are called on behaviours");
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
