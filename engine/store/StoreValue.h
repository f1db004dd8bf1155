#pragma once
// One stored value: a 32-bit int, a 32-bit float or text. The empty alternative marks a key that
// was deleted in memory and whose row is still to be removed from the file.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoreValue = std::variant<std::monostate, int, float, std::string>;

// The order of StoreValue's alternatives, so a type is its variant index.
enum class StoreType : std::size_t { None = 0, Int = 1, Float = 2, Text = 3 };

inline StoreType TypeOf(const StoreValue& value) { return static_cast<StoreType>(value.index()); }

// The spelling in the file's type column; also the word warnings use.
inline std::string_view StoreTypeName(StoreType type) {
  static constexpr std::array<std::string_view, 4> kNames{"none", "int", "float", "text"};
  return kNames[static_cast<std::size_t>(type)];
}

// "an int", "a float", "a text": for warnings that read as sentences.
inline std::string_view StoreTypeWithArticle(StoreType type) {
  static constexpr std::array<std::string_view, 4> kNames{"nothing", "an int", "a float", "a text"};
  return kNames[static_cast<std::size_t>(type)];
}

}  // namespace engine
