// Configbtn: one sub-button of the settings panel. Grows to its open size or shrinks and hides,
// by a fixed ratio step per frame (not scaled by time), as ConfigButton's flags say.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class Configbtn : public engine::Behaviour {
 public:
  float approachSpeed = 0.2f;  // ratio change per frame
  float growthBound = 1.0f;    // open size ratio
  float shrinkBound = 0.0f;    // closed size ratio
  /// Not reset on enable: the very first opening shows the button at full size at once.
  float currentRatio = 1.0f;
  bool grow = true;
  bool shrink = false;
  float delay = 0.0f;

  void OnEnable();
  void Update();

 private:
  float epsilon = 0.01f;  // tolerance for reaching a bound
  engine::Vector3 scaleVector;
};
