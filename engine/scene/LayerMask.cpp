/*
 * Translates between layer names and indices through one table shared by the whole program, built
 * on first use.
 */
#include "engine/scene/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& names() {
  static std::array<std::string, 32> table = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty query would otherwise match one.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (names()[i] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < 32 ? names()[layer] : none;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  uint32_t bits = 0;
  for (std::string_view n : layerNames) {
    int layer = NameToLayer(n);
    // With the initial table, Water (4) and UI (5) give 16 | 32 = 48.
    if (layer >= 0) bits |= 1u << layer;
  }
  return {bits};
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

}  // namespace engine
