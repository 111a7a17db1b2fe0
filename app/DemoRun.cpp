/*
 * Runs a small fixed-step scene without a window and prints what came of it: a rider moving
 * forward and three spinning pickups. The rider's routine raises the shared event once a second,
 * and the same rider, subscribed while enabled, counts each raise as a lap for the closing report.
 */
#include "app/DemoRun.h"

#include <cstdio>

#include "engine/runtime/Event.h"
#include "engine/runtime/Random.h"
#include "engine/scene/World.h"

namespace app {
namespace {

using namespace engine;

// Outlives the world in RunDemo, so a subscriber must take itself off again when disabled.
Event<> g_lap;

struct Spinner : Behaviour {
  float degreesPerSecond = 90.0f;
  void Update() { transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0)); }
};

struct Rider : Behaviour {
  float speed = 4.0f;
  int laps = 0;
  void OnEnable() { g_lap.Subscribe(this, &Rider::OnLap); }
  void OnDisable() { g_lap.Unsubscribe(this, &Rider::OnLap); }
  void FixedUpdate() { transform()->Translate(Vector3::forward() * speed * Time::deltaTime()); }
  void OnLap() { ++laps; }
  Routine Announce() {
    for (;;) {
      co_await Seconds{1.0f};
      std::printf("  t=%.2fs rider at z=%.2f\n", Time::time(), transform()->position().z);
      g_lap.Raise();
    }
  }
};

}  // namespace

int RunDemo(const Options& options) {
  World world;
  // Seeded before the pickups draw their x positions, so the same seed gives the same layout; 1
  // when none is given.
  Random::InitState(options.seed.value_or(1));
  int frames = options.frames.value_or(240);
  std::printf("vellmark: headless demo, %d frames at 60 Hz\n", frames);

  GameObject* rider = GameObject::Create("Rider");
  Rider* r = rider->AddComponent<Rider>();
  for (int i = 0; i < 3; ++i) {
    GameObject* pickup = GameObject::Create("Pickup" + std::to_string(i));
    // Spaced 5 units apart: z is 5, 10 and 15.
    pickup->transform()->SetPosition(Vector3(Random::Range(-2.0f, 2.0f), 0.5f, 5.0f + 5.0f * static_cast<float>(i)));
    pickup->AddComponent<Spinner>();
  }
  r->StartCoroutine(r->Announce());
  world.Run(frames, 1.0f / 60.0f);

  std::printf("vellmark: %d frames, %.2f s of game time, rider travelled %.2f units, %d laps announced, %zu objects\n",
              Time::frameCount(), Time::time(), rider->transform()->position().z, r->laps, world.liveObjectCount());
  return 0;
}

}  // namespace app
