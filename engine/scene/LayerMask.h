// 32 object layers with names, and layer masks: a bit per layer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }

  /// Layer index of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  /// Mask of the named layers; unknown names are skipped.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// Names layer `layer` for the whole program (the project's layer table).
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
