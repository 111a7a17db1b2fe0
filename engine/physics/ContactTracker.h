// ContactTracker: after each step, turns Bullet's contact manifolds into the set of touching
// collider pairs, diffs it against the last step's and dispatches enter, stay and exit calls.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

class btCollisionDispatcher;

namespace engine {

class Collider;
class Component;
struct Proxy;

class ContactTracker {
 public:
  /// Reads the manifolds of the step that just ran and calls the components.
  void Update(btCollisionDispatcher& dispatcher);
  /// The collider with this id left the simulation: its pairs end now, with exit calls (deferred until the
  /// current dispatch is done when one is running).
  void Forget(uint32_t id);
  /// Room for this many touching pairs, and for their enter and exit calls in one step, made
  /// before the next step is read: a call may come while the lists are being walked.
  void KeepRoomFor(std::size_t pairs) { room_ = std::max(room_, pairs); }
  /// Number of pairs touching after the last step.
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    uint64_t key = 0;  // lower collider id << 32 | higher
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    float separation = 0.0f;
    Vector3 point, normalOnA;
    Vector3 velocityA, velocityB;
  };
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Pair pair;
    bool departed;  // an exit made when a collider left the simulation
  };

  void Gather(btCollisionDispatcher& dispatcher);
  void Diff();
  void DispatchEvents();
  void DrainDeferred();
  static uint32_t IdOf(const Collider* collider);
  static Vector3 VelocityBeforeStep(const Proxy& proxy);
  void Deliver(const Event& e);
  void DeliverSide(const Event& e, Collider* self, Collider* other);
  bool WasTouching(uint64_t key) const;

  std::vector<Pair> pairs_;      // touching after the last step, sorted by key
  std::vector<Pair> candidates_; // scratch for the step being read
  std::vector<Event> events_;
  std::vector<Event> deferred_;
  std::vector<Component*> receivers_;
  bool dispatching_ = false;
  std::size_t room_ = 0;
};

}  // namespace engine
