// Runs the engine core benchmarks and prints each one's ratio to the floor measured in the
// same run.
#include "bench/support/Ratios.h"

namespace {

// The second and third strings must match the names the benchmarks are registered under; the
// teardown ones take theirs from Name(), not from the template. A teardown iteration times a whole
// layout, so those rows end with the ratio of the object counts, 1,000 / 100 = 10 and 4,000 / 100
// = 40, to compare the cost of one object.
const bench::Ratio kRatios[] = {
    {"Update dispatch, 10,000 components", "BM_UpdateThroughWorldTick", "BM_UpdateRawVirtualLoop", 1.5},
    {"routine resume, 10,000 routines", "BM_ResumeThroughScheduler", "BM_ResumeRawCoroutines", 2.0},
    {"  the same waiting seconds", "BM_ResumeTimedThroughScheduler", "BM_ResumeRawCoroutines", 2.0},
    {"  the same against the same routines resumed by hand", "BM_ResumeTimedThroughScheduler",
     "BM_ResumeRawTimedPattern", 2.0},
    {"event raise, 10 subscribers", "BM_EventRaise", "BM_MemberPointerVector", 0.0},
    {"render gather, 2,000 objects", "BM_GatherThroughActiveLists", "BM_GatherPreparedVectors", 1.5},
    {"  the same by searching the world", "BM_GatherBySearchingTheWorld", "BM_GatherPreparedVectors", 0.0},
    {"teardown per object, 1,000 vs 100", "BM_Teardown1000", "BM_Teardown100", 1.5, 10.0},
    {"teardown per object, 4,000 vs 100", "BM_Teardown4000", "BM_Teardown100", 1.5, 40.0},
};

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv, kRatios); }
