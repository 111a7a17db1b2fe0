// LevelEndingMultiplier: one step of the bonus staircase, a box with a floating "x" label. The
// rider landing on it from above claims its multiplier; the highest step claimed in a frame wins
// the level and blinks.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/NotCopied.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

class LevelEndingMultiplier : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> collectible;  // hidden by SetUp
  engine::Ref<engine::MeshRenderer> mesh;       // the step's box
  std::shared_ptr<engine::Material> white;      // the blink material
  std::int32_t multiplyAmount = 0;              // set by the staircase builder before SetUp
  engine::Ref<engine::TextMesh> textLabel;      // a child of the step
  engine::LayerMask playerLayer;                // layers that count as the rider

  /// After the builder has placed, scaled, coloured and activated the step.
  void SetUp(bool activateCollectible);
  /// Blinks without any check; for animation and UI events.
  void Collision();
  void OnCollisionEnter(const engine::Collision& other);

  bool claimed() const { return run.blink; }

 private:
  engine::Routine BlinkColor();

  // A copy of a claimed step is a fresh, unclaimed step with no material of its own yet.
  struct Running {
    std::shared_ptr<engine::Material> mat;  // the step's own coloured material
    bool blink = false;
  };
  engine::NotCopied<Running> run;
};
