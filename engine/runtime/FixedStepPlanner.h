// How many physics steps a frame runs: a pure function of the frame and the carried accumulator,
// so the step count table can be tested without a world.
#pragma once

namespace engine {

struct FixedStepPlan {
  int steps = 0;
  double accumulator = 0.0;  // what is left for the next frame, in scaled seconds
};

/// The frame's scaled length (capped at maximumDeltaTime) joins the accumulator; every whole
/// fixed step in it runs.
inline FixedStepPlan PlanFixedSteps(float frameLength, double accumulator, float fixedStep, float timeScale,
                                    float maximumDeltaTime) {
  float capped = frameLength < maximumDeltaTime ? frameLength : maximumDeltaTime;
  double acc = accumulator + static_cast<double>(capped) * timeScale;
  FixedStepPlan plan;
  if (fixedStep <= 0.0f) return {0, acc};
  // A tiny tolerance keeps 60 Hz frames from losing a step to rounding.
  const double step = fixedStep;
  while (acc + 1e-9 >= step) {
    acc -= step;
    ++plan.steps;
  }
  plan.accumulator = acc < 0.0 ? 0.0 : acc;
  return plan;
}

}  // namespace engine
