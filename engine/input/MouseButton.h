/*
 * Mouse buttons, numbered from zero so they can index per-button arrays.
 */
#pragma once

namespace engine {

enum class MouseButton : unsigned char { Left, Middle, Right, Count };

inline constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

}  // namespace engine
