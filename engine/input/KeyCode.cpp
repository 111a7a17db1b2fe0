/*
 * Translates between key codes and names through one table in which a name's position is its
 * enumerator's value, so naming a key is an index and finding one is a linear, case-sensitive
 * search.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// In enumerator order; checked against the count below.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// Too few names would leave the last element an empty view and fail here; too many do not compile.
static_assert(kNames.back() == "F12", "key names must follow the KeyCode enumerators");

}  // namespace

std::string_view KeyName(KeyCode key) {
  auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

KeyCode KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace engine
