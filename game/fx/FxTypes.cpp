#include "game/fx/FxTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/fx/AnimateToCorner.h"
#include "game/fx/Fade.h"
#include "game/fx/MoveToCorner.h"
#include "game/fx/ScoreCounter.h"
#include "game/fx/ShineImage.h"

void RegisterFxTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Register<ScoreCounter>("ScoreCounter")
      .Field("score", &ScoreCounter::score)
      .Field("scoreText", &ScoreCounter::scoreText)
      .Field("extraScore", &ScoreCounter::extraScore)
      .Operation("AddScore", &ScoreCounter::AddScore);
  registry.Register<MoveToCorner>("MoveToCorner")
      .Field("target", &MoveToCorner::target)
      .Field("speed", &MoveToCorner::speed)
      .Field("rect", &MoveToCorner::rect);
  registry.Register<AnimateToCorner>("AnimateToCorner").Field("meter", &AnimateToCorner::meter);
  registry.Register<Fade>("Fade")
      .Field("textToFade", &Fade::textToFade)
      .Field("speed", &Fade::speed)
      .Operation("FadeCoro", &Fade::StartFade)
      .Operation("DisableCoro", &Fade::DisableCoro);
  registry.Register<ShineImage>("ShineImage")
      .Field("moveUp", &ShineImage::moveUp)
      .Field("moveSpeed", &ShineImage::moveSpeed)
      .Field("startPos", &ShineImage::startPos);
}
