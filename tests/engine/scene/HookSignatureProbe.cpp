// Compiled alone once per case by CTest: a component whose member has a hook's name and another
// signature must not compile, and the message must name the declaration that is expected.
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

namespace {

struct Probe : engine::Behaviour {
#if defined(PROBE_Control)
  void Update() {}
  void OnTriggerEnter(engine::Collider*) {}
  void OnCollisionEnter(const engine::Collision&) {}
#elif defined(PROBE_TriggerByReference)
  void OnTriggerEnter(engine::Collider&) {}
#elif defined(PROBE_CollisionByValue)
  void OnCollisionEnter(engine::Collision) {}
#elif defined(PROBE_CollisionByMutableReference)
  void OnCollisionEnter(engine::Collision&) {}
#elif defined(PROBE_ConstUpdate)
  void Update() const {}
#elif defined(PROBE_StaticStart)
  static void Start() {}
#elif defined(PROBE_FixedUpdateWithResult)
  bool FixedUpdate() { return true; }
#endif
};

}  // namespace

void AddProbe(engine::GameObject* go) { go->AddComponent<Probe>(); }
