/*
 * Checks PlanFixedSteps, which turns a frame length and a carried remainder into a count of fixed
 * steps and a new remainder. Plan chains it over equal frames and checks after each one that the
 * remainder is at least zero and less than a step. The cap, a paused clock and zero lengths are
 * also tested with single calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/FixedStepPlanner.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;
constexpr float kMaxDelta = 1.0f / 3.0f;

struct StepRun {
  std::vector<int> steps;
  int total = 0;
};

StepRun Plan(float frameLength, int frames, float timeScale = 1.0f) {
  StepRun run;
  double accumulator = 0.0;
  for (int i = 0; i < frames; ++i) {
    FixedStepPlan plan = PlanFixedSteps(frameLength, accumulator, kStep, timeScale, kMaxDelta);
    EXPECT_GE(plan.accumulator, 0.0);
    EXPECT_LT(plan.accumulator, kStep);
    // Without this carry a 60 Hz frame, shorter than one step, would never produce any.
    accumulator = plan.accumulator;
    run.steps.push_back(plan.steps);
    run.total += plan.steps;
  }
  return run;
}

// The run must hold at least n frames, as the end iterator is not checked.
std::vector<int> First(const StepRun& run, std::size_t n) { return {run.steps.begin(), run.steps.begin() + n}; }

// 0.02 s steps: 30 Hz frames carry 1 2/3 steps, 60 Hz 5/6, 144 Hz 25/72; one second is 50 steps.
TEST(FixedStepPlanner, StepCountTable) {
  struct Case {
    float hz;
    std::vector<int> firstFrames;
  };
  // At 60 Hz the running total after each frame is the whole part of 5/6, 10/6, 15/6 and so on: 0,
  // 1, 2, 3, 4, 5. The steps per frame are therefore 0, 1, 1, 1, 1, 1, and then the pattern
  // repeats.
  const Case cases[] = {
      {30, {1, 2, 2, 1, 2, 2}},
      {60, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {144, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    const int framesPerSecond = static_cast<int>(c.hz);
    StepRun run = Plan(1.0f / c.hz, framesPerSecond * 100);
    EXPECT_EQ(First(run, c.firstFrames.size()), c.firstFrames) << c.hz << " Hz";
    EXPECT_EQ(run.total, 5000) << c.hz << " Hz over 100 s: no step lost to rounding";
  }
}

TEST(FixedStepPlanner, AHitchIsCappedAtAThirdOfASecond) {
  FixedStepPlan plan = PlanFixedSteps(1.0f, 0.0, kStep, 1.0f, kMaxDelta);
  // A third of a second holds 16.67 steps, so 16 run and about 0.0133 s is carried over.
  EXPECT_EQ(plan.steps, 16);
  EXPECT_NEAR(plan.accumulator, 1.0 / 3.0 - 16 * 0.02, 1e-6);
  EXPECT_EQ(PlanFixedSteps(0.3f, 0.0, kStep, 1.0f, kMaxDelta).steps, 15) << "below the cap nothing is cut";
}

TEST(FixedStepPlanner, TimeScaleZeroRunsNoStepsAndKeepsTheRemainder) {
  FixedStepPlan plan = PlanFixedSteps(1.0f / 30.0f, 0.015, kStep, 0.0f, kMaxDelta);
  EXPECT_EQ(plan.steps, 0);
  EXPECT_DOUBLE_EQ(plan.accumulator, 0.015);
  EXPECT_EQ(Plan(1.0f / 60.0f, 600, 0.0f).total, 0);
  EXPECT_EQ(Plan(1.0f / 60.0f, 600, 0.5f).total, 250) << "half speed, half the steps";
}

TEST(FixedStepPlanner, ZeroLengthFramesAndStepsRunNothing) {
  EXPECT_EQ(PlanFixedSteps(0.0f, 0.0, kStep, 1.0f, kMaxDelta).steps, 0);
  // No number of zero-length steps could use up the frame, so the plan must hold none.
  EXPECT_EQ(PlanFixedSteps(1.0f / 60.0f, 0.0, 0.0f, 1.0f, kMaxDelta).steps, 0);
}

}  // namespace
}  // namespace engine
