#include "game/control/PipeRider.h"

#include "engine/physics/Physics.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace {

constexpr float kProbeLift = 0.5f;  // the surface probe starts this far above the rider's base

}  // namespace

void PipeRider::Awake() {
  for (LeftRightCharacter* steer : gameObject()->GetComponents<LeftRightCharacter>())
    (steer->currentMovement == Movement::SlidePipe ? slide : swipe) = steer;
  if (!swipe || !slide) {
    engine::Log::Error(gameObject()->name + ": PipeRider needs a TranslateSwipe and a SlidePipe LeftRightCharacter");
    return;
  }
  slide->SetEnabled(false);
  swipe->SetEnabled(true);
}

void PipeRider::OnEnable() {
  events.Subscribe(GameManager::OnLevelEnd, this, &PipeRider::LevelEnd);
  events.Subscribe(GameManager::OnPrepareLevel, this, &PipeRider::Prepare);
}

void PipeRider::OnDisable() { events.Clear(); }

void PipeRider::Update() {
  const bool flying = movement && movement->flying();
  Use(insidePipes > 0 && !flying && (sliding() || NearPipeSurface()));
}

void PipeRider::EnterPipe() { ++insidePipes; }

void PipeRider::ExitPipe() {
  if (insidePipes > 0) --insidePipes;
}

void PipeRider::Use(bool slideMode) {
  LeftRightCharacter* on = slideMode ? slide.get() : swipe.get();
  LeftRightCharacter* off = slideMode ? swipe.get() : slide.get();
  if (!on || !off || on->enabled()) return;
  off->SetEnabled(false);
  on->SetEnabled(true);
}

bool PipeRider::NearPipeSurface() const {
  if (!slide) return false;
  const engine::Transform* t = transform();
  return engine::Physics::Raycast(t->position() + t->up() * kProbeLift, -t->up(), kProbeLift + seatDistance,
                                  slide->pipeLayer);
}

// A level may end inside a pipe; the result screens and the next level belong to the swipe.
void PipeRider::LevelEnd() {
  insidePipes = 0;
  Use(false);
}

void PipeRider::Prepare() {
  insidePipes = 0;
  if (!sliding()) return;
  Use(false);
  // Enabled during this very preparation, the swipe missed it: it puts the rider back itself.
  swipe->Prepare();
}
