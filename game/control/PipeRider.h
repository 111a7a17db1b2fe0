// PipeRider: lets one rider ride pipe sections. The rider carries two steering controllers on its
// own object, one swiping sideways on the flat track and one sliding around the inside of a pipe;
// each keeps its mode for its whole life, and this component enables exactly one of them. The
// slide takes over while the rider is inside a pipe section and sits on its surface; flight, and
// the fall back down after it, belong to the swipe, because the slide's seat would pin a flying
// rider to the pipe while its pieces drain away. Every level starts on the swipe.
#pragma once

#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/control/CharacterMovement.h"
#include "game/control/LeftRightCharacter.h"

class PipeRider : public engine::Behaviour {
 public:
  engine::Ref<CharacterMovement> movement;  // tells when the rider flies
  float seatDistance = 0.6f;                // how near the pipe surface a falling rider is caught

  void Awake();
  void OnEnable();
  void OnDisable();
  void Update();

  /// Called by a pipe section's volume as the rider's colliders enter and leave it.
  void EnterPipe();
  void ExitPipe();

  bool sliding() const { return slide && slide->enabled(); }

 private:
  void Use(bool slideMode);
  bool NearPipeSurface() const;
  void LevelEnd();
  void Prepare();

  engine::Ref<LeftRightCharacter> swipe;  // the rider's TranslateSwipe controller
  engine::Ref<LeftRightCharacter> slide;  // its SlidePipe controller, sliding on its `pipeLayer`
  int insidePipes = 0;  // rider colliders inside pipe volumes
  engine::SubscriptionSet events;
};
