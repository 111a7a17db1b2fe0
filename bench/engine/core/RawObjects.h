// The floors the engine is measured against: plain objects with a virtual Update, kept in
// their own file so that the compiler cannot see through the virtual call.
#pragma once

#include <memory>

namespace bench {

struct RawObject {
  virtual ~RawObject() = default;
  virtual void Update() = 0;
};

std::unique_ptr<RawObject> MakeRawMover();

}  // namespace bench
