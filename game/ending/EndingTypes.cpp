#include "game/ending/EndingTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ending/LevelEnding.h"
#include "game/ending/LevelEndingMultiplier.h"

void RegisterEndingTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Register<LevelEndingMultiplier>("LevelEndingMultiplier")
      .Field("collectible", &LevelEndingMultiplier::collectible)
      .Field("mesh", &LevelEndingMultiplier::mesh)
      .Field("white", &LevelEndingMultiplier::white)
      .Field("multiplyAmount", &LevelEndingMultiplier::multiplyAmount)
      .Field("textLabel", &LevelEndingMultiplier::textLabel)
      .Field("playerLayer", &LevelEndingMultiplier::playerLayer)
      .Operation("Collision", &LevelEndingMultiplier::Collision);
  registry.Register<LevelEnding>("LevelEnding")
      .Field("_hueShiftSpeed", &LevelEnding::_hueShiftSpeed)
      .Field("_saturation", &LevelEnding::_saturation)
      .Field("_value", &LevelEnding::_value)
      .Field("levelEndingMultiplier", &LevelEnding::levelEndingMultiplier)
      .Field("minScaleY", &LevelEnding::minScaleY)
      .Field("maxScaleY", &LevelEnding::maxScaleY)
      .Field("minScaleZ", &LevelEnding::minScaleZ)
      .Field("maxScaleZ", &LevelEnding::maxScaleZ)
      .Field("amount", &LevelEnding::amount);
}
