#pragma once
// An event whose raise belongs to its owner. `Signal<Owner, Args...>` is an Event<Args...> that
// anyone may subscribe to (Add, Count, or a behaviour's Listen) but only the class Owner may raise
// or clear: Raise and Clear are private and Owner is the one friend. A feature that must have
// another object's event raised asks the owner through a named function of the owner.
//
//   class Miner : public engine::Behaviour {
//    public:
//     static inline engine::Signal<Miner> OnStartMining;  // Miner's members raise it
//   };
//
// Owner may be an incomplete type where the signal is declared (a header of shared events names
// its owners with forward declarations). The rule for changes during a raise and the cost of a
// raise are Event's: a raise walks the list as it was when the raise began, a handler may add or
// remove handlers, and a handler removed during a raise is still called in that raise.
#include "engine/core/Event.h"

namespace engine {

template <class Owner, class... Args>
class Signal : private Event<Args...> {
  using Base = Event<Args...>;

 public:
  using Base::Add;
  using Base::Count;
  using typename Base::Handler;

 private:
  friend Owner;
  using Base::Clear;
  using Base::Raise;
};

}  // namespace engine
