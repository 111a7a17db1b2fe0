/*
 * Checks what happens around the end of a level: loose bodies replacing the rider, a pose copied
 * from one figure to another, the camera shake and the finish line. The fixture builds a small
 * scene in code and starts the game; tests then call a component directly, end the level or raise
 * the win event, and advance frames with Tick. Frames matter, because the shake counts down over
 * them and spawned bodies are cleared by the preparation that follows PlayAgain, not by the end of
 * the level.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ending/ActivateRagdoll.h"
#include "game/ending/CameraShake.h"
#include "game/ending/Meta.h"
#include "game/ending/PoseCopy.h"
#include "game/ending/RagdollActivator.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

using engine::GameObject;
using engine::Vector3;

/// A rider figure with a bike, and inactive ragdoll and bike templates of a body with one limb.
class EndingTest : public GameSceneTest {
 protected:
  GameObject* rider = nullptr;
  GameObject* figure = nullptr;
  GameObject* bike = nullptr;
  GameObject* ragdollTemplate = nullptr;
  GameObject* bikeTemplate = nullptr;
  ActivateRagdoll* crash = nullptr;

  void SetUp() override {
    Begin();
    rider = GameObject::Create("Rider");
    // World positions the tests expect are sums with this one: the figure stands at (1, 1.2, 40)
    // and the bike at (1, 0.5, 40).
    rider->transform()->SetPosition({1, 0, 40});
    figure = Child(rider, "Figure", {0, 1.2f, 0});
    Child(figure, "Arm", {0.3f, 0.2f, 0});
    bike = Child(rider, "Bike", {0, 0.5f, 0});
    ragdollTemplate = Body("RagdollTemplate");
    Child(ragdollTemplate, "Arm", {0.3f, 0.2f, 0})->AddComponent<engine::BoxCollider>();
    bikeTemplate = Body("BikeTemplate");
    crash = GameObject::Create("Crashes")->AddComponent<ActivateRagdoll>();
    crash->ragdoll = ragdollTemplate;
    crash->bike = bikeTemplate;
    game->StartGame();
  }

  static GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
    GameObject* child = GameObject::Create(name);
    // With false the parent's placement is not compensated for, so the child's position is taken
    // relative to the parent, as the next line sets it.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(local);
    return child;
  }

  static GameObject* Body(const char* name) {
    GameObject* body = GameObject::Create(name);
    body->AddComponent<engine::BoxCollider>();
    body->AddComponent<engine::Rigidbody>();
    // A template stays inactive, so whoever copies it has to switch the copy on; the tests check
    // that.
    body->SetActive(false);
    return body;
  }

  // Fails the level and plays again, which brings the next preparation; the frame lets destroyed
  // objects leave the world's count.
  void Prepare() {
    game->LevelFinish(false);
    game->PlayAgain();
    Tick();
  }
};

TEST_F(EndingTest, ACrashSwapsRiderAndBikeForTwoLooseCopiesThatThePreparationClears) {
  crash->SpawnRagdoll(figure->transform(), bike->transform());
  ASSERT_EQ(crash->spawned().size(), 2u);
  GameObject* doll = crash->spawned()[0].get();
  GameObject* looseBike = crash->spawned()[1].get();
  EXPECT_FALSE(figure->activeSelf());
  EXPECT_FALSE(bike->activeSelf());
  EXPECT_TRUE(doll->activeInHierarchy());
  EXPECT_TRUE(looseBike->activeInHierarchy());
  EXPECT_EQ(doll->transform()->position(), Vector3(1, 1.2f, 40));
  EXPECT_EQ(looseBike->transform()->position(), Vector3(1, 0.5f, 40));
  // The velocity is read before a frame runs, so it is purely what the crash gave: up 5 and back
  // 10 along z. The bike gets none.
  const Vector3 fling = doll->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(fling.y, 5.0f, 1e-4f);
  EXPECT_NEAR(fling.z, -10.0f, 1e-4f);
  EXPECT_EQ(looseBike->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero());

  // A second crash in the same level adds two more; the next preparation removes all four.
  crash->SpawnRagdoll(figure->transform(), bike->transform());
  EXPECT_EQ(crash->spawned().size(), 4u);
  // Counted after both crashes, when six spawned objects are alive: a doll, its arm and a bike,
  // twice. The figure and bike that were switched off still exist and do not change the count.
  const std::size_t before = world->liveObjectCount();
  Prepare();
  EXPECT_TRUE(crash->spawned().empty());
  EXPECT_EQ(world->liveObjectCount(), before - 2 * 3) << "each crash: a ragdoll of two parts and a bike";
}

TEST_F(EndingTest, AFailSwapsTheSittingCharacterForOneRagdollUntilThePreparation) {
  GameObject* seat = GameObject::Create("Seat");
  seat->transform()->SetPosition({0, 0, 5});
  // Its world position is the seat's plus its own, (0, 1, 5), which is where the ragdoll must
  // appear.
  GameObject* sitting = Child(seat, "Sitting", {0, 1, 0});
  GameObject* limb = Child(sitting, "Limb", {0, 0.5f, 0});
  limb->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 40));
  GameObject* dollTemplate = Body("SitDoll");
  Child(dollTemplate, "Limb", {0, 0.5f, 0});
  auto* activator = GameObject::Create("Activator")->AddComponent<RagdollActivator>();
  activator->Ragdoll = dollTemplate;
  activator->sittingCharacter = sitting;

  game->LevelFinish(false);
  engine::Ref<GameObject> out = activator->ragdollOut();  // Refs: both objects are freed at a frame's end
  ASSERT_TRUE(out);
  EXPECT_FALSE(sitting->activeSelf());
  EXPECT_TRUE(out->activeSelf());
  EXPECT_EQ(out->transform()->position(), Vector3(0, 1, 5));
  game->PlayAgain();
  Tick();
  // Depending on when in the frame the object is freed, the reference is either empty already or
  // leads to an object marked as destroyed; both count as gone.
  EXPECT_TRUE(!out || out->isDestroyed());
  EXPECT_TRUE(sitting->activeSelf());

  // A second activator must not take over Instance: the first one stays and the newcomer's object
  // is destroyed.
  auto* second = GameObject::Create("Second")->AddComponent<RagdollActivator>();
  engine::Ref<GameObject> secondObject = second->gameObject();
  Tick();
  EXPECT_EQ(RagdollActivator::Instance.get(), activator);
  EXPECT_TRUE(!secondObject || secondObject->isDestroyed());
}

TEST_F(EndingTest, ThePoseCopyMatchesActiveBonesInOrderAndStopsAtTheShorterList) {
  GameObject* source = GameObject::Create("Source");
  GameObject* arm = Child(source, "Arm", {});
  Child(arm, "Hand", {})->transform()->SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
  Child(source, "Hidden", {})->SetActive(false);
  Child(source, "Leg", {})->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
  arm->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
  // The list goes depth first, a parent before its children, so index 2 is the hand although the
  // leg hangs directly from the root.
  const std::vector<engine::Quaternion> pose = GetCharacterRotations(source);
  ASSERT_EQ(pose.size(), 4u) << "root, arm, hand, leg: the hidden one does not count";

  GameObject* doll = GameObject::Create("Doll");
  GameObject* dollArm = Child(doll, "Arm", {});
  GameObject* dollHand = Child(dollArm, "Hand", {});
  // The fourth rotation, the leg's, finds no bone and is dropped. The hand is then compared by its
  // world rotation, so the arm must be turned before it: turning a parent later would carry the
  // hand along.
  SetRagdollRotations(doll, pose);  // three bones take the first three rotations
  EXPECT_EQ(dollArm->transform()->rotation(), arm->transform()->rotation());
  EXPECT_EQ(dollHand->transform()->rotation(), pose[2]);
}

TEST_F(EndingTest, TheWinShakeStaysWithinItsRadiusAndReturnsTheCameraExactly) {
  for (bool ownObject : {false, true}) {
    SCOPED_TRACE(ownObject ? "own object" : "camera transform");
    GameObject* rig = GameObject::Create("Rig");
    GameObject* cam = Child(rig, "Camera", {0, 7, -11});
    // The component can sit on the camera itself, with camTransform left unset, or on another
    // object that names the camera's transform.
    auto* shake = (ownObject ? cam : rig)->AddComponent<CameraShake>();
    if (!ownObject) shake->camTransform = cam->transform();
    shake->shakeAmount = 0.3f;
    Tick();
    // Moving the camera after the shake's first frame shows that the rest position is taken at the
    // win, not at the start.
    cam->transform()->SetLocalPosition({0.5f, 8, -10});  // the follow camera moved since
    const Vector3 atWin = cam->transform()->localPosition();
    GameManager::OnLevelWin.Raise();
    bool moved = false;
    for (int frame = 0; frame < 14; ++frame) {
      Tick();
      const Vector3 now = cam->transform()->localPosition();
      // The small extra allows for float rounding in the distance.
      EXPECT_LE(Vector3::Distance(now, atWin), 0.3f + 1e-5f);
      moved |= !(now.x == atWin.x && now.y == atWin.y && now.z == atWin.z);
    }
    EXPECT_TRUE(moved);
    // The shake is still running during the 14 frames above; three more must see it end.
    Tick(3);
    const Vector3 rest = cam->transform()->localPosition();
    EXPECT_TRUE(rest.x == atWin.x && rest.y == atWin.y && rest.z == atWin.z) << "back exactly, bit for bit";
    EXPECT_EQ(shake->shakeDuration, 0.0f);
    // The win event is shared and the second pass raises it again, so this pass's shake is
    // switched off first.
    shake->SetEnabled(false);
  }
}

TEST_F(EndingTest, AShakeRunningOutOnExactlyZeroStillReturnsTheCamera) {
  GameObject* cam = GameObject::Create("Camera");
  auto* shake = cam->AddComponent<CameraShake>();
  shake->shakeAmount = 0.3f;
  Tick();
  GameManager::OnLevelWin.Raise();
  // A countdown that returned the camera only once it fell below zero would miss this frame and
  // leave it displaced.
  world->Run(1, 0.25f);  // the whole quarter second in one frame: the countdown lands on 0
  EXPECT_EQ(shake->shakeDuration, 0.0f);
  EXPECT_EQ(cam->transform()->localPosition(), Vector3::zero());
}

TEST_F(EndingTest, TheFinishLinePlaysItsEffectsAndWinsOnce) {
  GameObject* line = GameObject::Create("Finish");
  auto* meta = line->AddComponent<Meta>();
  for (int i = 0; i < 2; ++i) meta->particles.push_back(Child(line, "Confetti", {})->AddComponent<engine::ParticleSystem>());
  Tick();
  meta->WinAnimation();
  for (const auto& p : meta->particles) EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(events->Count("OnLevelWin"), 1);
  // The second call must raise neither a win nor a level end; both counts stay at 1.
  meta->WinAnimation();
  EXPECT_EQ(events->Count("OnLevelWin"), 1);
  EXPECT_EQ(events->Count("OnLevelEnd"), 1);
}

}  // namespace
}  // namespace game_testing
