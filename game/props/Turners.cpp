#include "game/props/Turners.h"

#include "engine/runtime/Time.h"

void Rotate::FixedUpdate() {
  const float h = engine::Time::fixedDeltaTime();
  engine::Transform* t = transform();
  if (!fixOneAxis) {
    t->Rotate(directionVector * (speed * h), engine::Space::Self);
    return;
  }
  y = t->eulerAngles().y;
  if (optionTwo) {
    t->SetLocalRotation(engine::Quaternion::Euler({0, y + speed * h, 0}));
  } else {
    // Spins about the world vertical at `speed` degrees per second and keeps its tilt.
    t->Rotate(engine::Vector3::up(), speed * h, engine::Space::World);
  }
}

void LookAtTarget::Update() {
  if (!target) return;
  engine::Transform* t = transform();
  t->LookAt(target.get(), engine::Vector3::up());
  t->SetLocalEulerAngles({t->localEulerAngles().x, 0, 0});
}
