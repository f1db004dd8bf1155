#pragma once
// A handle to one body of a PhysicsWorld. The zero id is null; an id whose body was destroyed
// goes stale (its generation no longer matches) and every world call treats it as null.
#include <compare>
#include <cstdint>

namespace engine {

struct BodyId {
  std::uint32_t index = 0;       // slot + 1; 0 means null
  std::uint32_t generation = 0;  // bumped each time the slot is freed

  explicit operator bool() const { return index != 0; }
  auto operator<=>(const BodyId&) const = default;
};

}  // namespace engine
