/*
 * Runs SceneManager against a small build list whose loaders create objects in code, so no scene
 * files are needed. The tests cover direct and asynchronous loads, additive and single mode,
 * unloading, and requests that must be refused. Asynchronous work advances only as the world
 * ticks, so the tests step frames and watch the AsyncOperation. Two components do the observing:
 * Probe writes its lifecycle calls to a shared log, and LoadingScreen samples progress from inside
 * a coroutine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/scene/Ref.h"
#include "engine/services/SceneManager.h"
#include "tests/engine/services/ServicesFixture.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Global because the loaders create Probe objects with no way to hand them a log. It points at the
// running fixture's calls and is null between tests, so a Probe may only wake while a
// SceneManagerTest is alive.
CallLog* g_calls = nullptr;

// Logs its lifecycle under the label the loader gives it.
struct Probe : Behaviour {
  // Assigned after AddComponent returns. The expected "Awake Rider" therefore also shows that
  // Awake waits until the loader has set the label.
  std::string label;
  void Awake() { g_calls->Add("Awake " + label); }
  void OnEnable() { g_calls->Add("OnEnable " + label); }
  void Start() { g_calls->Add("Start " + label); }
};

// Fills a bar from the load progress the way a boot screen does: once per frame, at its end.
struct LoadingScreen : Behaviour {
  // progress and sceneIn grow together, one entry per sample, so the same index in both describes
  // the same moment.
  std::vector<float> progress;
  std::vector<bool> sceneIn;
  bool doneSeen = false;
  void Start() { StartCoroutine(Loading()); }
  Routine Loading() {
    AsyncOperation load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    // The loop ends without recording the final value, which is why Record is called once more
    // after it. In the test below the loop records 0, 0, 1/3 and 2/3, and the last call records 1.
    while (load.progress() < 1.0f) {
      Record(load);
      co_await EndOfFrame{};
    }
    Record(load);
    doneSeen = load.isDone();
  }
  void Record(const AsyncOperation& load) {
    progress.push_back(load.progress());
    sceneIn.push_back(GameObject::Find("Rider") != nullptr);
  }
};

class SceneManagerTest : public ServicesTest {
 protected:
  SceneManagerTest() {
    g_calls = &calls;
    // The position in this list is the build index: 0 is boot, 1 is game and 2 is broken. The
    // tests rely on these numbers, so new entries belong at the end, and the out-of-range index 3
    // used below must then change too.
    SceneManager::SetBuildList({
        {"boot", [](Scene&) { GameObject::Create("Loader")->AddComponent<LoadingScreen>(); }},
        {"game",
         [](Scene&) {
           for (const char* name : {"Rider", "Track"}) GameObject::Create(name)->AddComponent<Probe>()->label = name;
         }},
        {"broken", [](Scene&) { throw std::runtime_error("template missing"); }},
    });
  }
  // Runs before the base class destroys the world, so the log is already gone while objects are
  // torn down. A Probe given a callback for disabling or destruction would dereference null here.
  ~SceneManagerTest() override { g_calls = nullptr; }
  CallLog calls;
};

TEST_F(SceneManagerTest, AdditiveAsyncLoadReportsProgressOverFramesAndKeepsTheActiveScene) {
  Scene* boot = SceneManager::LoadScene(0);
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
  Tick(6);

  auto* screen = world->FindObjectOfType<LoadingScreen>();
  ASSERT_NE(screen, nullptr);
  // Read when the request is made, then at the end of each frame.
  const std::vector<float> expected = {0.0f, 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  ASSERT_EQ(screen->progress.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(screen->progress[i], expected[i]) << i;
    EXPECT_EQ(screen->sceneIn[i], i + 1 == expected.size()) << i;  // in exactly when progress reaches 1
  }
  EXPECT_TRUE(screen->doneSeen);

  Scene* game = SceneManager::GetSceneByBuildIndex(1);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->name, "game");
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
  EXPECT_EQ(GameObject::Find("Rider")->scene(), game);
  EXPECT_EQ(GameObject::Find("Loader")->scene(), boot);
}

TEST_F(SceneManagerTest, EveryLoadedObjectWakesBeforeAnyStarts) {
  AsyncOperation load = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
  while (!load.isDone()) Tick();
  // One more frame after the load is done, so that Start has run too. The expected order has both
  // objects awake and enabled before either starts.
  Tick();
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"Awake Rider", "OnEnable Rider", "Awake Track", "OnEnable Track",
                                                   "Start Rider", "Start Track"}));
}

TEST_F(SceneManagerTest, SingleLoadReplacesOpenScenesButKeepsSurvivors) {
  SceneManager::LoadScene(1);
  GameObject* survivor = GameObject::Create("Survivor");
  Object::DontDestroyOnLoad(survivor);
  // The new scene also has a "Rider", so finding one by name proves nothing about the old object.
  // The Ref tests false once its object is destroyed, where a raw pointer would dangle.
  Ref<GameObject> oldRider = GameObject::Find("Rider");

  AsyncOperation load = SceneManager::LoadSceneAsync(1);
  while (!load.isDone()) Tick();
  Tick();

  EXPECT_FALSE(oldRider);
  ASSERT_NE(load.scene(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene(), load.scene());
  EXPECT_EQ(GameObject::Find("Rider")->scene(), load.scene());
  EXPECT_NE(GameObject::Find("Survivor"), nullptr);
  int loadedGameScenes = 0;
  // The replaced scene and the new one share build index 1. Each loaded match adds 1, so a total
  // of 2 would mean the old scene is still open.
  for (Scene* s : world->scenes()) loadedGameScenes += s->isLoaded && s->buildIndex == 1;
  EXPECT_EQ(loadedGameScenes, 1);
}

TEST_F(SceneManagerTest, UnloadRemovesTheScenesObjectsAndIsDoneTheFrameAfter) {
  Scene* boot = SceneManager::LoadScene(0);
  Scene* game = SceneManager::LoadScene(1, LoadSceneMode::Additive);
  Tick();
  AsyncOperation unload = SceneManager::UnloadSceneAsync(game);
  // The request alone completes nothing; the objects go and the operation finishes during the next
  // tick.
  EXPECT_FALSE(unload.isDone());
  Tick();
  EXPECT_EQ(GameObject::Find("Rider"), nullptr);
  EXPECT_TRUE(unload.isDone());
  EXPECT_FLOAT_EQ(unload.progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene(), boot);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
}

TEST_F(SceneManagerTest, BadRequestsAreReportedAndNeverCrash) {
  LogCapture log;
  // These are the values just outside the list's range of 0 to 2. A refused request comes back
  // already done with no scene, so a caller looping until isDone does not wait forever.
  for (int index : {-1, 3}) {
    AsyncOperation refused = SceneManager::LoadSceneAsync(index, LoadSceneMode::Additive);
    EXPECT_TRUE(refused.isDone());
    EXPECT_EQ(refused.scene(), nullptr);
    EXPECT_TRUE(log.Contains("build index " + std::to_string(index)));
  }
  EXPECT_TRUE(SceneManager::UnloadSceneAsync(nullptr).isDone());
  EXPECT_FALSE(SceneManager::SetActiveScene(&world->persistentScene()));

  // The loader throws, yet the caller still gets a scene, and the exception's text ends up in the
  // log. The tick afterwards checks that the world keeps running with that scene open.
  Scene* broken = SceneManager::LoadScene(2, LoadSceneMode::Additive);
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(log.Contains("\"broken\" (build index 2): loading stopped: template missing"));
  Tick();
}

}  // namespace
}  // namespace engine::testing
