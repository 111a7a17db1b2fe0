/*
 * Update moves currentRatio toward one bound at a time and writes it, times scaleVector, as the
 * local scale; grow and shrink hold the phase. With wait set, each top reached raises counter, and
 * at waitCounter the size holds there until timer passes waitSeconds. OnEnable resets the count
 * and the timer but not the phase.
 */
#include "game/fx/BtnPulse.h"

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

void BtnPulse::Awake() { targetObject = gameObject(); }

void BtnPulse::OnEnable() {
  counter = 0;
  timer = 0.0f;
  if (combo) currentRatio = 0.0f;
  scaleVector = otherScale ? transform()->localScale() : engine::Vector3::one();
}

void BtnPulse::StepToward(float bound) {
  currentRatio = engine::Mathf::MoveTowards(currentRatio, bound, approachSpeed);
  targetObject->transform()->SetLocalScale(scaleVector * currentRatio);
}

void BtnPulse::Update() {
  if (!targetObject) return;
  if (wait) {
    if (counter >= waitCounter) {
      timer += engine::Time::deltaTime();
      if (timer > waitSeconds) {
        counter = 0;
        timer = 0.0f;
        // A combo prompt hides itself here; otherwise the object stays active and starts shrinking
        // on the next frame.
        gameObject()->SetActive(!combo);
      }
      return;
    }
    if (grow) {
      StepToward(growthBound);
      if (currentRatio > growthBound - epsilon) {
        grow = false;
        shrink = true;
        ++counter;
      }
      return;
    }
  } else if (grow) {
    StepToward(growthBound);
    if (currentRatio > growthBound - epsilon) {
      grow = false;
      shrink = true;
    }
    return;
  }
  if (shrink) {
    StepToward(shrinkBound);
    if (currentRatio < shrinkBound + epsilon) {
      grow = true;
      shrink = false;
    }
  } else {
    targetObject->transform()->SetLocalScale(scaleVector * shrinkBound);
    grow = true;
    shrink = false;
  }
}
