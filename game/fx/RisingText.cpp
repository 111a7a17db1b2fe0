/*
 * Activation starts a run: OnEnable rewinds what Update changes, which lets a pool reuse the
 * object, and calls Setup. Update then moves the text while timer is below riseDuration and lowers
 * alpha afterwards. The font may grow in both phases.
 */
#include "game/fx/RisingText.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

void RisingText::OnEnable() {
  engine::Transform* t = transform();
  t->SetLocalRotation(engine::Quaternion::identity());
  timer = 0.0f;
  alpha = 1.0f;
  t->SetPosition(startPosition);
  fontSize_ = 0.0f;
  if (engine::TextMesh* label = text.get()) {
    label->fontSize = 0;
    label->color = engine::Color(color.r, color.g, color.b, 1.0f);
  }
  Setup();
}

void RisingText::Setup() {
  if (engine::TextMesh* label = text.get()) {
    // The order decides when both flags are set: minus wins over words.
    if (minus) {
      label->text = std::to_string(points);
    } else if (words) {
      label->text = word;
    } else {
      label->text = "+" + std::to_string(points);
    }
  }
  life_loss = 1.0f / duration;
  crds_delta = Vector3(0.0f, rise_speed, 0.0f);
}

void RisingText::Update() {
  engine::Transform* t = transform();
  const float step = engine::Time::fixedDeltaTime();
  timer += step;
  if (timer < riseDuration) {
    t->Translate(crds_delta * step, engine::Space::Self);
    if (noise) {
      const float now = engine::Time::time();
      // PingPong gives 0 to 60, so the roll swings between -30 and 30 degrees.
      const float roll = engine::Mathf::PingPong(now * noiseFactor, 60.0f) - 30.0f;
      t->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, roll}));
      const float sway = engine::Mathf::PingPong(now * noiseMoveFactor, noiseMovement);
      // With noiseMovement 1 the push is 0.5 minus a sway of 0 to 1, so it runs from 0.5 right to
      // 0.5 left.
      t->Translate(Vector3::right() * (noiseMovement / 2.0f) + Vector3::left() * sway, engine::Space::Self);
    }
  } else {
    // A duration of 2 gives a loss of 0.5 per second, so the fade takes 2 seconds.
    alpha -= engine::Time::deltaTime() * std::fabs(life_loss);
    if (engine::TextMesh* label = text.get()) label->color = engine::Color(color.r, color.g, color.b, alpha);
  }
  GrowFont();
  if (alpha <= 0.0f) gameObject()->SetActive(false);
}

void RisingText::GrowFont() {
  if (fontSize_ >= static_cast<float>(MaxFontsize)) return;
  fontSize_ += scaleSpeed;
  if (engine::TextMesh* label = text.get()) label->fontSize = static_cast<int>(std::lround(fontSize_));
}
