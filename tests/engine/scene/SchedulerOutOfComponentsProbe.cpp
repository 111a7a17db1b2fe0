// Compiled alone by CTest: what a component includes to start and await routines must leave the
// scheduler's own types undefined, so that its bookkeeping can change without rebuilding every
// component. Including the scheduler on purpose must trip the check, or the check proves nothing.
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SubscriptionSet.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"
#if defined(PROBE_WithScheduler)
#include "engine/runtime/Scheduler.h"
#endif

namespace {

template <class T>
constexpr bool kDefined = requires { sizeof(T); };

static_assert(!kDefined<engine::RoutineTask>, "a component header defines the scheduler's RoutineTask");
static_assert(!kDefined<engine::Scheduler>, "a component header defines the Scheduler");

struct Blinker : engine::Behaviour {
  engine::Routine Blink() {
    co_await engine::Seconds{0.5f};
    co_await engine::NextFrame{};
  }
  void Start() { StartCoroutine(Blink()); }
};

}  // namespace

void AddProbe(engine::GameObject* go) { go->AddComponent<Blinker>(); }
