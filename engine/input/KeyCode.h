// Keyboard keys the game and its developer tools read, independent of any backend's key codes.
// A backend maps its own codes onto these; keys it does not know stay up.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's enumerator name ("LeftArrow", "Alpha3"), for logs and recorded input; "None" when out of range.
std::string_view KeyName(KeyCode key);
/// The key with that enumerator name, or KeyCode::None.
KeyCode KeyFromName(std::string_view name);

}  // namespace engine
