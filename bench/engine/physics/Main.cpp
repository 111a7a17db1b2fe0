// Runs the physics benchmarks and prints each one's ratio to the floor measured in the same run.
#include "bench/support/Ratios.h"

namespace {

const bench::Ratio kRatios[] = {
    {"step through the engine vs Bullet alone", "EngineStep", "RawBulletStep", 1.3},
    {"step among 4,000 idle statics vs 200", "BM_StepAmong4000IdleStatics", "BM_StepAmong200IdleStatics", 1.2},
    {"the same, bodies asleep for most", "BM_AsleepAmong4000IdleStatics", "BM_AsleepAmong200IdleStatics", 1.2},
    {"arrival per static, 4,000 vs 200", "BM_ArrivalOf4000Statics", "BM_ArrivalOf200Statics", 0.0, 20.0},
};

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, kRatios); }
