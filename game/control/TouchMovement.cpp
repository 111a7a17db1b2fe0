/*
 * Publishes direction and delta from one input source per frame, picked by inputType. Start clears
 * both and fetches the GameManager, which claims its Instance in Awake; its gameOver flag then
 * gates all reading, and without a manager nothing is read.
 */
#include "game/control/TouchMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

using engine::Input;
using engine::KeyCode;

void TouchMovement::Awake() {
  inputType = InputType::Touch;
  useTouch = true;
  ClaimInstance();
}

void TouchMovement::Start() {
  delta = 0.0f;
  direction = Direction::none;
  game = GameManager::Instance;
}

// Between levels nothing is read, so the last played frame's values stay published.
void TouchMovement::Update() {
  if (game && !game->gameOver) GetInput();
}

void TouchMovement::GetInput() {
  switch (inputType) {
    case InputType::Touch: TouchInput(); break;
    case InputType::Arrows: ArrowInput(); break;
    case InputType::Mouse: GetMouseInput(); break;
  }
}

void TouchMovement::TouchInput() {
  if (Input::touchCount() == 0) {
    direction = Direction::none;
    delta = 0.0f;
    return;
  }
  const engine::Vector2 d = Input::GetTouch(0).deltaPosition;
  const float ax = std::abs(d.x), ay = std::abs(d.y);
  // The larger axis wins, and only beyond minMovement: (3, -1) is right, while an exact diagonal
  // such as (3, 3) gives none.
  if (ax > minMovement && ax > ay) direction = d.x > 0.0f ? Direction::right : Direction::left;
  else if (ay > minMovement && ay > ax) direction = d.y > 0.0f ? Direction::up : Direction::down;
  else direction = Direction::none;
  // A resting finger still counts as input at full strength.
  delta = maxDelta;
}

void TouchMovement::ArrowInput() {
  static constexpr struct {
    KeyCode key;
    Direction direction;
  } kArrows[] = {{KeyCode::LeftArrow, Direction::left},
                 {KeyCode::RightArrow, Direction::right},
                 {KeyCode::UpArrow, Direction::up},
                 {KeyCode::DownArrow, Direction::down}};
  // With several keys held, the first in the table wins, so left beats right and both beat up and
  // down.
  for (const auto& arrow : kArrows)
    if (Input::GetKey(arrow.key)) {
      direction = arrow.direction;
      delta = maxDelta;
      return;
    }
  direction = Direction::none;
  delta = 0.0f;
}

float TouchMovement::GetMouseInput() {
  if (Input::GetMouseButton(0)) {
    if (Input::touchCount() > 0) {
      xMovement = Input::GetTouch(0).deltaPosition.x;
    } else {
      // A mouse that does not stand in for a finger: its own movement since the last frame.
      const engine::Vector2 position = Input::mousePosition();
      // On the press frame lastPos is not yet a drag position; subtracting it would turn a press
      // at x = 300 into a 300-pixel jump.
      xMovement = Input::GetMouseButtonDown(0) ? 0.0f : position.x - lastPos.x;
      lastPos = position;
    }
  } else {
    xMovement = 0.0f;
    lastPos = engine::Vector2::zero();
  }
  // Strength drops the sign and is capped: a movement of -12 with maxDelta 5 publishes 5 but
  // returns -12.
  delta = std::min(maxDelta, std::abs(xMovement));
  return xMovement;
}
