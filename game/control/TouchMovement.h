// TouchMovement: turns the first finger, the arrow keys or a horizontal pointer drag into a
// swipe direction and a strength once per frame while a level is played. The first one made
// is the only one; it survives scene loads.
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/GameManager.h"

enum class InputType : std::int32_t { Touch = 0, Arrows = 1, Mouse = 2 };

enum class Direction : std::int32_t { left = 0, right = 1, up = 2, down = 3, none = 4 };

class TouchMovement : public engine::Behaviour,
                      public engine::SingleInstance<TouchMovement, engine::InstancePolicy::KeepFirstSurviveLoads> {
 public:
  /// The swipe recognised in this frame; none when there is none.
  Direction direction = Direction::left;
  /// Pixels within one frame that a finger must exceed on an axis to swipe along it.
  float minMovement = 0.1f;
  bool useTouch = false;
  /// Touch whatever the scene says: the other sources are for code that sets this later.
  InputType inputType = InputType::Touch;
  /// The strength published while input is present.
  float maxDelta = 5.0f;
  float delta = 0.0f;

  void Awake();
  void Start();
  void Update();

 private:
  void GetInput();
  void TouchInput();
  void ArrowInput();
  /// The pointer's horizontal movement in this frame while its primary button is held.
  float GetMouseInput();

  engine::Ref<GameManager> game;
  engine::Vector2 lastPos;
  float xMovement = 0.0f;
};
