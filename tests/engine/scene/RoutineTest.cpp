/*
 * Checks in which frame and in what order routines resume after each kind of wait, and what ends
 * them early. Routines note "what@frame" in a shared log, so one string gives both the place in
 * the order and the frame. A test starts routines on a Runner, ticks the world, then filters out
 * the Runner's own hook notes or uses them to place a resume within the frame. The scheduler's
 * running count shows whether an ended routine was really dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Ref.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::WorldTest;

// Global so that routines and hooks can write to it without holding the fixture; the fixture
// clears it before each test.
CallLog g_calls;

// The frame count is read at the moment of the call, so code that runs before the first Tick is
// noted with "@0".
void Note(const std::string& what) { g_calls.Add(what + "@" + std::to_string(Time::frameCount())); }

// Starts routines on request and notes where they resume, frame by frame.
struct Runner : Behaviour {
  Routine WaitSeconds(float seconds) {
    co_await Seconds{seconds};
    Note("seconds");
  }
  Routine WaitRealSeconds(float seconds) {
    co_await RealSeconds{seconds};
    Note("real");
  }
  // The label is taken by value because the routine goes on after the call returns. A reference
  // parameter could point at a temporary that is gone by the time the wait ends.
  Routine Labelled(std::string label, float seconds, bool real) {
    if (real) {
      co_await RealSeconds{seconds};
    } else {
      co_await Seconds{seconds};
    }
    Note(label);
  }
  // The second wait begins in the pass that ended the first, so a first resume in the wrong frame
  // would shift the second one too.
  Routine LabelledTwice(std::string label, float seconds, bool real) {
    co_await Labelled(label, seconds, real);
    co_await Labelled(label, seconds, real);
  }
  Routine LabelledFrame(std::string label) {
    co_await NextFrame{};
    Note(label);
  }
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame{};
      Note("frame");
    }
  }
  Routine EndOfFrames() {
    co_await EndOfFrame{};
    Note("end");
  }
  Routine FixedSteps() {
    for (;;) {
      co_await FixedStep{};
      Note("fixed");
    }
  }
  // The victims come by pointer because the test fills the vector after this routine has started
  // and reached its first wait. The vector must stay alive until the Tick that resumes the
  // routine.
  Routine StopAfter(bool frameWait, Runner* owner, const std::vector<Coroutine>* victims) {
    if (frameWait) {
      co_await NextFrame{};
    } else {
      // A wait of zero seconds still suspends until a later frame, which gives the test time to
      // start the victims.
      co_await Seconds{0.0f};
    }
    for (Coroutine victim : *victims) owner->StopCoroutine(victim);
    Note("stop");
  }
  // With zero frames the loop is skipped and the routine ends without ever suspending, so an
  // awaiting parent goes on in the same pass.
  Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note("child done");
  }
  Routine Parent() {
    Note("parent");
    co_await Child(2);
    Note("parent after child");
    co_await Child(0);
    Note("parent after instant child");
  }

  // These notes mark the phases of a frame, so a test can see on which side of a hook a routine
  // resumed.
  void Update() { Note("Update"); }
  void LateUpdate() { Note("LateUpdate"); }
  void FixedUpdate() { Note("FixedUpdate"); }
};

class RoutineTest : public WorldTest {
 protected:
  CallLog& log = g_calls;
  Runner* runner = nullptr;
  // The runner exists in every test of the fixture, so its hook notes are in the log whenever the
  // fixture's world ticks.
  void SetUp() override {
    log.Clear();
    runner = GameObject::Create("R")->AddComponent<Runner>();
  }
  // Matches by prefix and keeps the log order. The match is case-sensitive and takes in longer
  // notes: "parent" also finds "parent after child@2".
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : log.calls)
      if (c.starts_with(prefix)) out.push_back(c);
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST_F(RoutineTest, ScaledSecondsStallAtTimeScaleZeroAndRealSecondsDoNot) {
  struct Case {
    float timeScale;
    Calls expected;
  };
  // 0.1 s frames; both waits are 0.25 s long.
  const Case cases[] = {
      {1.0f, {"seconds@3", "real@3"}},
      {0.5f, {"real@3", "seconds@5"}},
      {0.0f, {"real@3"}},
  };
  for (const Case& c : cases) {
    // A new world for each case starts the frame count and both clocks afresh, so the expected
    // frame numbers do not depend on the case before.
    World w;
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Time::SetTimeScale(c.timeScale);
    r->StartCoroutine(r->WaitSeconds(0.25f));
    r->StartCoroutine(r->WaitRealSeconds(0.25f));
    log.Clear();
    w.Run(20, 0.1f);
    std::vector<std::string> resumed;
    for (const std::string& call : log.calls)
      if (call.starts_with("seconds") || call.starts_with("real")) resumed.push_back(call);
    EXPECT_EQ(resumed, c.expected) << "time scale " << c.timeScale;
  }
}

TEST_F(RoutineTest, WaitsOfEveryKindDueInOneFrameResumeInStartOrder) {
  // The first three routines start after frame 2, the other three after the short frame 3, and the
  // 0.3 s frame is number 4. By then "a" has waited about 0.317 s of its 0.25 s, and "e" 0.3 s of
  // its 0.01 s. All six are due together, so only the start order can decide who goes first.
  Tick(2);
  // Long waits first, measured over a short frame, then short ones and a frame wait; a long
  // frame then ends all of them at once.
  runner->StartCoroutine(runner->Labelled("a", 0.25f, false));
  runner->StartCoroutine(runner->Labelled("b", 0.2f, true));
  runner->StartCoroutine(runner->Labelled("c", 0.1f, false));
  Tick();
  runner->StartCoroutine(runner->LabelledFrame("d"));
  runner->StartCoroutine(runner->Labelled("e", 0.01f, false));
  runner->StartCoroutine(runner->Labelled("f", 0.0f, true));
  log.Clear();
  Tick(1, 0.3f);
  std::vector<std::string> resumed;
  // The routines' notes are one letter, "@" and one digit, three characters in all; the hook notes
  // are longer and drop out.
  for (const std::string& call : log.calls)
    if (call.size() == 3) resumed.push_back(call);
  EXPECT_EQ(resumed, (Calls{"a@4", "b@4", "c@4", "d@4", "e@4", "f@4"}));
}

TEST_F(RoutineTest, PersistentTimedWaitsKeepTheirFramesWhenALevelWithRoutinesIsUnloaded) {
  // The same persistent routines, once alone and once interleaved with a level's routines that
  // end when the level goes: losing those (and compacting after them) must not move the others,
  // neither the waits they are in nor the ones they begin afterwards.
  auto play = [&](bool withLevel) {
    World w;
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Runner>();
    // The keeper must be persistent, or unloading the level would take it and the routines being
    // measured along.
    w.DontDestroyOnLoad(keeper->gameObject());
    Scene& level = w.CreateScene("Level");
    // Objects created from here on belong to the level, so unloading it ends the routines of every
    // "Piece".
    w.SetActiveScene(level);
    w.Run(2, 1.0f / 60.0f);
    const auto levelRoutines = [&] {
      if (!withLevel) return;
      for (int i = 0; i < 100; ++i) {
        auto* r = GameObject::Create("Piece")->AddComponent<Runner>();
        // Half a second is about 30 frames, while the level goes after 3, so no "level" note is
        // ever due. Alternating the flag puts level routines among both the scaled and the real
        // waits.
        r->StartCoroutine(r->Labelled("level", 0.5f, i % 2 == 0));
      }
    };
    levelRoutines();
    keeper->StartCoroutine(keeper->LabelledTwice("a", 0.3f, false));
    levelRoutines();
    keeper->StartCoroutine(keeper->LabelledTwice("b", 0.3f, true));
    levelRoutines();
    keeper->StartCoroutine(keeper->LabelledTwice("c", 0.2f, false));
    w.Run(3, 1.0f / 60.0f);
    // Up to 300 routines vanish here from before, between and after the keeper's three, all of
    // which are still in their first wait.
    w.UnloadScene(level);
    log.Clear();
    // Sixty frames make one second, enough for two waits of 0.3 s one after the other.
    w.Run(60, 1.0f / 60.0f);
    std::vector<std::string> resumed;
    for (const std::string& call : log.calls)
      if (!call.starts_with("Update") && !call.starts_with("LateUpdate") && !call.starts_with("FixedUpdate"))
        resumed.push_back(call);
    return resumed;
  };
  const std::vector<std::string> alone = play(false);
  // Three routines note twice each. "c" comes first because it waits 0.2 s and the others 0.3 s.
  // Checking the run without a level first keeps the comparison below from passing on two empty
  // lists.
  ASSERT_EQ(alone.size(), 6u);
  EXPECT_TRUE(alone[0].starts_with("c@")) << alone[0];
  EXPECT_EQ(play(true), alone);
}

TEST_F(RoutineTest, RoutinesStoppedFromInsideAPassNeverResumeAndTheRestOfThePassGoesOn) {
  // The stopped ones' waits are over in the same pass, later in start order; stopping most of
  // the routines would compact the start order in the middle of the pass.
  enum class Victim { Seconds, RealSeconds, NextFrame };
  for (bool stopperWaitsAFrame : {false, true}) {
    for (Victim kind : {Victim::Seconds, Victim::RealSeconds, Victim::NextFrame}) {
      SCOPED_TRACE(::testing::Message() << "stopper waits a frame " << stopperWaitsAFrame << ", victims wait "
                                        << static_cast<int>(kind));
      log.Clear();
      std::vector<Coroutine> victims;
      // The stopper starts first, so its turn comes before the victims' in the shared pass.
      // "after" starts last and must still resume, although four of the six routines were stopped
      // ahead of it.
      runner->StartCoroutine(runner->StopAfter(stopperWaitsAFrame, runner, &victims));
      for (int i = 0; i < 4; ++i)
        victims.push_back(runner->StartCoroutine(kind == Victim::NextFrame
                                                     ? runner->LabelledFrame("victim")
                                                     : runner->Labelled("victim", 0.0f, kind == Victim::RealSeconds)));
      runner->StartCoroutine(runner->Labelled("after", 0.0f, false));
      Tick();
      EXPECT_EQ(Only("victim"), Calls{});
      EXPECT_EQ(Only("stop").size(), 1u);
      EXPECT_EQ(Only("after").size(), 1u);
      EXPECT_EQ(world.scheduler().runningCount(), 0u);
    }
  }
}

TEST_F(RoutineTest, FrameWaitsResumeAfterUpdateAndEndOfFrameAfterLateUpdate) {
  runner->StartCoroutine(runner->Frames(2));
  runner->StartCoroutine(runner->EndOfFrames());
  Tick(3);
  // Frame 1 has no FixedUpdate because one 1/60 s frame is shorter than a fixed step. The frame
  // wait resumes between Update and LateUpdate, and "end" appears once because that routine waits
  // only once.
  EXPECT_EQ(log.calls, (Calls{"Update@1", "frame@1", "LateUpdate@1", "end@1", "FixedUpdate@2", "Update@2", "frame@2",
                              "LateUpdate@2", "FixedUpdate@3", "Update@3", "LateUpdate@3"}));
}

TEST_F(RoutineTest, ARoutineStartedDuringUpdateWaitsForTheNextFrame) {
  struct Starter : Component {
    Runner* runner = nullptr;
    bool started = false;
    // Frame waits resume after Update in the same frame, so a routine started here could be
    // resumed straight away. Both it and the zero-second wait must hold until frame 2.
    void Update() {
      if (started) return;
      started = true;
      runner->StartCoroutine(runner->Frames(1));
      runner->StartCoroutine(runner->WaitSeconds(0.0f));
    }
  };
  GameObject::Create("S")->AddComponent<Starter>()->runner = runner;
  Tick(2);  // 1/60 s frames run no fixed step in the first frame
  EXPECT_EQ(Only("frame"), Calls{"frame@2"});
  EXPECT_EQ(Only("seconds"), Calls{"seconds@2"});
}

TEST_F(RoutineTest, FixedStepWaitsFollowEachFixedUpdate) {
  runner->StartCoroutine(runner->FixedSteps());
  Tick(2, 1.0f / 30.0f);  // one step, then two
  Calls got;
  for (const std::string& c : log.calls)
    if (!c.starts_with("LateUpdate")) got.push_back(c);
  // Frame 2 runs two fixed steps, and the routine resumes after each of them, before the next step
  // begins. A wait renewed during one step is therefore over in the following one.
  EXPECT_EQ(got, (Calls{"FixedUpdate@1", "fixed@1", "Update@1", "FixedUpdate@2", "fixed@2", "FixedUpdate@2", "fixed@2",
                        "Update@2"}));
}

TEST_F(RoutineTest, AwaitingAChildRoutineContinuesWhenItEnds) {
  runner->StartCoroutine(runner->Parent());
  EXPECT_EQ(Only("parent"), Calls{"parent@0"}) << "runs at once up to its first wait";
  Tick(3);
  // Child(2) ends in frame 2 and the parent goes on in the same pass. Child(0) then ends without
  // suspending, so the second "child done" and the last parent note carry frame 2 as well.
  EXPECT_EQ(Only("child done"), (Calls{"child done@2", "child done@2"}));
  EXPECT_EQ(Only("parent"), (Calls{"parent@0", "parent after child@2", "parent after instant child@2"}));
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineEndsOneRoutineOnly) {
  Coroutine a = runner->StartCoroutine(runner->Frames(5));
  runner->StartCoroutine(runner->EndOfFrames());
  Tick();
  runner->StopCoroutine(a);
  runner->StopCoroutine(a);  // a stale handle does nothing
  Tick(3);
  EXPECT_EQ(Only("frame"), Calls{"frame@1"});
  EXPECT_EQ(Only("end"), Calls{"end@1"});

  Coroutine b = runner->StartCoroutine(runner->Frames(3));
  runner->StopCoroutine(a);  // nor does it stop a later routine
  Tick();
  // Four frames have passed when the second routine starts, so its first resume is in frame 5. It
  // would be missing if the old handle had reached the new routine.
  EXPECT_EQ(Only("frame"), (Calls{"frame@1", "frame@5"}));
  runner->StopCoroutine(b);
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, StopAllCoroutinesEndsEveryRoutineOfItsComponentOnly) {
  auto* other = GameObject::Create("O")->AddComponent<Runner>();
  for (int i = 0; i < 3; ++i) runner->StartCoroutine(runner->Frames(10));
  other->StartCoroutine(other->Frames(10));
  Tick();
  log.Clear();
  runner->StopAllCoroutines();
  Tick();
  // All four routines noted frame 1 before the log was cleared. A single note in frame 2 means
  // that the runner's three are gone and the other component's one is left.
  EXPECT_EQ(Only("frame"), Calls{"frame@2"}) << "only the other component's routine goes on";
  EXPECT_EQ(world.scheduler().runningCount(), 1u);
}

// Stops or destroys itself from inside a routine; nothing after the next wait may run.
struct SelfEnder : Component {
  enum class How { StopAll, Destroy, DestroyImmediate };
  bool afterWait = false;
  // The call that ends the routine is made from within the routine itself, so the code up to the
  // next wait still runs. The flag is set only if that second wait is ever resumed.
  Routine End(How how) {
    co_await NextFrame{};
    switch (how) {
      case How::StopAll: StopAllCoroutines(); break;
      case How::Destroy: Object::Destroy(gameObject()); break;
      case How::DestroyImmediate: Object::DestroyImmediate(gameObject()); break;
    }
    co_await NextFrame{};
    afterWait = true;
  }
};

TEST_F(RoutineTest, ARoutineThatStopsOrDestroysItsOwnObjectEndsAtItsNextWait) {
  for (SelfEnder::How how : {SelfEnder::How::StopAll, SelfEnder::How::Destroy, SelfEnder::How::DestroyImmediate}) {
    World w;
    GameObject* go = GameObject::Create("E");
    // The Ref turns false once the object is destroyed, so it can be tested after the raw pointers
    // to the object and its component have become invalid.
    Ref<GameObject> ref = go;
    auto* e = go->AddComponent<SelfEnder>();
    e->StartCoroutine(e->End(how));
    // One frame covers the resume, the self-inflicted end and the deferred destruction, so the
    // count must be zero in all three cases.
    w.Run(1);
    EXPECT_EQ(w.scheduler().runningCount(), 0u);
    if (how == SelfEnder::How::StopAll) {
      // Two more frames would give a surviving routine the chance to set the flag. The component
      // may be read here because StopAll leaves its object alive.
      w.Run(2);
      EXPECT_FALSE(e->afterWait);
      EXPECT_TRUE(ref);
    } else {
      EXPECT_FALSE(ref);
    }
  }
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
  runner->gameObject()->SetActive(false);
  // The capture has to exist before the refused call in order to see its message. The returned
  // handle converts to false, so a caller can tell that nothing was started.
  LogCapture capture;
  EXPECT_FALSE(runner->StartCoroutine(runner->Frames(1)));
  EXPECT_TRUE(capture.Contains("inactive"));
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

}  // namespace
}  // namespace engine
