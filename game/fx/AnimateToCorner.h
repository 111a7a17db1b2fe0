// AnimateToCorner: a diamond (or coin) image that pops up, bursts to a random point, rests, and
// eases into the counter, crediting one coin and showing the next image of the shower on arrival.
#pragma once

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class AnimateToCorner : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> meter;  // the counter the image flies to

  /// Every enable hides the image in the middle and starts the animation over.
  void OnEnable();
  engine::Routine DiamondAnimation();

 private:
  void Arrive();

  engine::EndOfFrame waitFrame;
  engine::RealSeconds waitHalfSec{0.5f};  // real time: the burst keeps its pace whatever the time scale
};
