// The scheduler against a model of its rules: many routines with random scripts of waits, random
// frame lengths and time scales, and random stops, destroys and deactivations between frames. The
// model replays the passes the world ran and predicts, from the rules alone, which routine resumes
// in which pass and in which order; the scheduler must agree exactly, for every seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/runtime/Random.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds };
enum class PassKind { Step, Frame, End };

struct Wait {
  Kind kind;
  float seconds = 0.0f;
};

struct Pass {
  PassKind kind;
  int frame;
  double time;
  double realTime;
};

struct Resume {
  int pass;
  int routine;
  int step;
  friend bool operator==(const Resume&, const Resume&) = default;
};

std::vector<Pass> g_passes;
std::vector<Resume> g_resumes;

int PassNow() { return static_cast<int>(g_passes.size()) - 1; }

void BeginPass(PassKind kind) {
  const Clock& clock = World::Current()->clock();
  g_passes.push_back({kind, clock.frameCount, clock.time, clock.realtimeSinceStartup});
}

// Created first, so its hooks run just before the routine pass of each kind.
struct PassMarker : Behaviour {
  void FixedUpdate() { BeginPass(PassKind::Step); }
  void Update() { BeginPass(PassKind::Frame); }
  void LateUpdate() { BeginPass(PassKind::End); }
};

struct Runner : Behaviour {
  Routine WaitOnce(Wait w) {
    switch (w.kind) {
      case Kind::NextFrame: co_await NextFrame{}; break;
      case Kind::EndOfFrame: co_await EndOfFrame{}; break;
      case Kind::FixedStep: co_await FixedStep{}; break;
      case Kind::Seconds: co_await Seconds{w.seconds}; break;
      case Kind::RealSeconds: co_await RealSeconds{w.seconds}; break;
    }
  }
  Routine Run(int routine, std::vector<Wait> script) {
    for (int step = 0; step < static_cast<int>(script.size()); ++step) {
      co_await WaitOnce(script[static_cast<std::size_t>(step)]);
      g_resumes.push_back({PassNow(), routine, step});
    }
  }
};

// One routine as the model sees it: its script, when it began, and from which pass on it is gone.
struct Planned {
  std::vector<Wait> script;
  int begunAfter;  // the last pass before it started
  int endsAfter;   // the last pass it may resume in
};

bool Ends(const Pass& p, const Wait& w, const Pass& begun, int passIndex, int begunIndex) {
  if (passIndex <= begunIndex) return false;
  switch (w.kind) {
    case Kind::NextFrame: return p.kind == PassKind::Frame && p.frame > begun.frame;
    case Kind::EndOfFrame: return p.kind == PassKind::End;
    case Kind::FixedStep: return p.kind == PassKind::Step;
    case Kind::Seconds:
      return p.kind == PassKind::Frame && p.frame > begun.frame && p.time >= begun.time + w.seconds;
    case Kind::RealSeconds:
      return p.kind == PassKind::Frame && p.frame > begun.frame && p.realTime >= begun.realTime + w.seconds;
  }
  return false;
}

std::vector<Resume> Predict(const std::vector<Planned>& routines, const std::vector<Pass>& passes) {
  std::vector<Resume> out;
  for (int r = 0; r < static_cast<int>(routines.size()); ++r) {
    const Planned& plan = routines[static_cast<std::size_t>(r)];
    int begun = plan.begunAfter;
    for (int step = 0; step < static_cast<int>(plan.script.size()); ++step) {
      // A routine started between frames measures its wait from the clock of the frame before.
      const Pass& from = passes[static_cast<std::size_t>(std::max(begun, 0))];
      int at = begun + 1;
      while (at < static_cast<int>(passes.size()) &&
             !Ends(passes[static_cast<std::size_t>(at)], plan.script[static_cast<std::size_t>(step)], from, at, begun))
        ++at;
      if (at >= static_cast<int>(passes.size()) || at > plan.endsAfter) break;
      out.push_back({at, r, step});
      begun = at;
    }
  }
  // Within a pass, routines resume in the order they started.
  std::sort(out.begin(), out.end(), [](const Resume& a, const Resume& b) {
    return std::tie(a.pass, a.routine) < std::tie(b.pass, b.routine);
  });
  return out;
}

void PlayOneSeed(uint32_t seed) {
  g_passes.clear();
  g_resumes.clear();
  RandomGenerator random(seed);
  World world;
  GameObject::Create("Marker")->AddComponent<PassMarker>();
  world.Tick(1.0f / 60.0f);  // the marker starts, and pass 0 exists to measure from
  std::vector<Planned> routines;
  std::vector<Runner*> runners;
  std::vector<Coroutine> handles;
  constexpr int kNever = 1 << 30;
  const float lengths[] = {0.005f, 0.0125f, 1.0f / 60.0f, 0.02f, 1.0f / 30.0f, 0.07f};
  const float scales[] = {1.0f, 1.0f, 1.0f, 0.5f, 2.0f, 0.0f};

  for (int frame = 0; frame < 240; ++frame) {
    // Between frames: start some routines, and end some of those still running.
    for (int n = random.Range(0, 3); n-- > 0;) {
      std::vector<Wait> script(static_cast<std::size_t>(random.Range(1, 9)));
      for (Wait& w : script) {
        w.kind = static_cast<Kind>(random.Range(0, 5));
        w.seconds = static_cast<float>(random.Range(0, 6)) * 0.01f;
      }
      Runner* runner = GameObject::Create("Runner")->AddComponent<Runner>();
      const int id = static_cast<int>(routines.size());
      routines.push_back({script, PassNow(), kNever});
      runners.push_back(runner);
      handles.push_back(runner->StartCoroutine(runner->Run(id, script)));
    }
    if (!routines.empty() && random.Range(0, 4) == 0) {
      const auto r = static_cast<std::size_t>(random.Range(0, static_cast<int>(routines.size())));
      if (routines[r].endsAfter == kNever) {
        switch (random.Range(0, 4)) {
          case 0: runners[r]->StopCoroutine(handles[r]); routines[r].endsAfter = PassNow(); break;
          case 1: Object::DestroyImmediate(runners[r]->gameObject()); routines[r].endsAfter = PassNow(); break;
          case 2: runners[r]->gameObject()->SetActive(false); routines[r].endsAfter = PassNow(); break;
          default: Object::Destroy(runners[r]->gameObject()); routines[r].endsAfter = -1; break;
        }
      }
    }
    world.clock().timeScale = scales[random.Range(0, 6)];
    world.Tick(lengths[random.Range(0, 6)]);
    // A deferred destroy ends the routine once the frame it was asked in is over.
    for (Planned& p : routines)
      if (p.endsAfter == -1) p.endsAfter = PassNow();
  }

  const std::vector<Resume> expected = Predict(routines, g_passes);
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(g_resumes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(g_resumes[i], expected[i]) << "resume " << i << ": routine " << expected[i].routine << " step "
                                         << expected[i].step << " expected in pass " << expected[i].pass
                                         << ", got routine " << g_resumes[i].routine << " step " << g_resumes[i].step
                                         << " in pass " << g_resumes[i].pass;
  }
}

TEST(SchedulerModelTest, RandomWaitsStopsAndDestroysResumeAsTheRulesSay) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    PlayOneSeed(seed);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace engine
