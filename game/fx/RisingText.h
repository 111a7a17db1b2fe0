// RisingText: a floating score or word label: placed at its start position on enable, it rises
// and grows for a while, then fades out and deactivates itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class RisingText : public engine::Behaviour {
 public:
  float duration = 1.0f;  // seconds of fade-out; must not be 0
  float riseDuration = 1.0f;  // counted in fixed steps per frame, see Update
  float rise_speed = 1.0f;  // units per second along the object's own up
  float scaleSpeed = 1.0f;  // font size added per frame while growing
  std::int32_t MaxFontsize = 10;
  bool minus = false;  // show the number as it is, without a "+"
  bool words = false;  // show `word` instead of a number
  std::int32_t points = 0;
  std::string word;
  bool noise = false;  // rock and jitter sideways while rising
  float noiseFactor = 1.0f;
  float noiseMoveFactor = 10.0f;
  float noiseMovement = 1.0f;
  engine::Ref<engine::TextMesh> text;
  engine::Vector3 startPosition;  // world position taken on enable
  engine::Color color = engine::Color::white();

  void OnEnable();
  void Update();
  /// Writes the caption and derives the rise velocity and the fade rate.
  void Setup();

  float opacity() const { return alpha; }

 private:
  void GrowFont();

  engine::Vector3 crds_delta;
  float alpha = 1.0f;
  float life_loss = 1.0f;
  float timer = 0.0f;
  float fontSize_ = 0.0f;  // the label's size is whole; growth by fractions still adds up
};
