#pragma once
// The event connections a behaviour holds, each with how long it lasts. The world drops them as
// the behaviour's life moves on: those made with Listen when it is switched off, the rest when it
// is destroyed (see Behaviour::Listen). Dropping disconnects, as a ScopedConnection does.
//
// The list is Trackable so a handler can hold its handle, eight bytes that copy as plain data (a
// handler stays small enough for std::function to keep in place, and the event's copy-on-write
// list copies it without allocating), and ask cheaply whether the list still exists.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ConnectionLifetime {
  UntilDisable,  // Listen: dropped right before OnDisable
  UntilDestroy,  // ListenForLife: dropped right before OnDestroy
};

class ConnectionList : public Trackable {
 public:
  void Keep(Connection connection, ConnectionLifetime lifetime) {
    // Connections the behaviour dropped by hand (or whose event is gone) leave first, so a
    // behaviour that listens again and again between two switch-offs does not pile them up.
    std::erase_if(kept_, [](const Kept& k) { return !k.connection.Connected(); });
    kept_.push_back({std::move(connection), lifetime});
  }
  void DropUntilDisable() {
    std::erase_if(kept_, [](const Kept& k) { return k.lifetime == ConnectionLifetime::UntilDisable; });
  }
  std::size_t Count() const { return kept_.size(); }

 private:
  struct Kept {
    ScopedConnection connection;
    ConnectionLifetime lifetime;
  };
  std::vector<Kept> kept_;
};

}  // namespace engine
