/*
 * Makes the floor's object, whose Update adds one to a float, handed out as a RawObject.
 */
#include "bench/engine/core/RawObjects.h"

namespace bench {
namespace {

struct RawMover final : RawObject {
  float value = 0.0f;
  void Update() override { value += 1.0f; }
};

}  // namespace

std::unique_ptr<RawObject> MakeRawMover() { return std::make_unique<RawMover>(); }

}  // namespace bench
