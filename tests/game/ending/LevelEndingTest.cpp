/*
 * Tests the builder that turns one inactive template step into a staircase with a wall at its end.
 * Build seeds the random generator and sets the template and size limits; the steps appear in the
 * first Tick, so changes to the template or limits must come between the two. The tests then
 * compare each box's multiplier, size, colour and place with the template, rebuild the staircase
 * in place, load the same setup from scene text, and finally drop a physical rider on it.
 */
#include "game/ending/LevelEnding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/ending/EndingTypes.h"
#include "tests/game/ending/StepKit.h"

namespace game_testing {
namespace {

// The middle size: steps whose multiplier equals their index keep it, the others are scaled
// towards one of the limits given in Build.
constexpr engine::Vector3 kTemplateScale{4, 1, 2};

// There is no SetUp here, so a test starts its world itself through Build, or through Begin when a
// scene file supplies the objects.
class LevelEndingTest : public StepSceneTest {
 protected:
  LevelEnding* builder = nullptr;
  LevelEndingMultiplier* stepTemplate = nullptr;

  /// A staircase of `amount` steps built from seed `seed` before its first frame.
  void Build(std::uint32_t seed, int amount = 50) {
    // Starting over makes Build usable in a loop, once for each seed.
    Restart();
    Begin();
    engine::Random::InitState(seed);
    engine::World::Batch batch(*world);
    engine::GameObject* root = engine::GameObject::Create("LevelEnding");
    root->transform()->SetPosition({0, 0, 100});
    stepTemplate = MakeStep(root->transform());
    stepTemplate->transform()->SetLocalPosition({0, 0.5f, 1});
    stepTemplate->transform()->SetLocalScale(kTemplateScale);
    stepTemplate->gameObject()->SetActive(false);
    builder = root->AddComponent<LevelEnding>();
    builder->levelEndingMultiplier = stepTemplate;
    // The builder makes one box more than this, the wall: 50 gives 51.
    builder->amount = amount;
    builder->minScaleY = 0.5f;
    builder->maxScaleY = 2.0f;
    builder->minScaleZ = 1.0f;
    builder->maxScaleZ = 4.0f;
  }

  std::vector<LevelEndingMultiplier*> Boxes() const {
    std::vector<LevelEndingMultiplier*> boxes;
    // The template is a child of the builder too and has to be left out. The remaining children
    // come in building order, so tests use the index as the step number.
    for (LevelEndingMultiplier* step : builder->GetComponentsInChildren<LevelEndingMultiplier>())
      if (step != stepTemplate) boxes.push_back(step);
    return boxes;
  }

  const engine::Color& Palette(int k) const { return builder->palette()[static_cast<std::size_t>(k)]; }
};

TEST_F(LevelEndingTest, FiftyStepsMakeFiftyOneBoxesEachSizedAndColouredByItsMultiplier) {
  std::map<int, int> wallMultipliers;
  constexpr int kSeeds = 300;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Build(seed);
    Tick();
    const std::vector<LevelEndingMultiplier*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 51u);
    ASSERT_EQ(builder->steps().size(), 51u);
    for (int i = 0; i < 50; ++i) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", step " << i);
      const LevelEndingMultiplier* step = boxes[static_cast<std::size_t>(i)];
      const int k = step->multiplyAmount;
      // Step 10 may get 5 to 14, step 0 only 1 to 4. The other permitted value is one above the
      // index, capped at 49, so step 49 gets 44 to 48 or 49.
      const bool near = k >= std::max(1, i - 5) && k < std::min(i + 5, 49);
      ASSERT_TRUE(near || k == std::min(i + 1, 49)) << "multiplier " << k;
      const engine::Vector3 s = step->transform()->localScale();
      ASSERT_EQ(s.x, kTemplateScale.x);
      // The multiplier compared with the index picks the size range: equal keeps the template's
      // size, a smaller one makes the step taller and deeper, a larger one lower and shallower.
      // Step 10 with multiplier 8 is thus 1 to 2 high and 2 to 4 deep.
      if (k == i) {
        ASSERT_EQ(s.y, kTemplateScale.y);
        ASSERT_EQ(s.z, kTemplateScale.z);
      } else if (k < i) {
        ASSERT_TRUE(s.y >= kTemplateScale.y && s.y <= 2.0f && s.z >= kTemplateScale.z && s.z <= 4.0f) << "taller, deeper";
      } else {
        ASSERT_TRUE(s.y >= 0.5f && s.y <= kTemplateScale.y && s.z >= 1.0f && s.z <= kTemplateScale.z) << "lower, shallower";
      }
      ASSERT_EQ(step->mesh->sharedMaterial->color, Palette(k));
      ASSERT_TRUE(step->gameObject()->activeSelf());
      ASSERT_EQ(step->textLabel->text, "x" + std::to_string(k));
    }
    const LevelEndingMultiplier* wall = boxes.back();
    EXPECT_EQ(wall->transform()->localScale().y, 100.0f);
    // The palette has 50 entries, 0 to 49, so a wall with multiplier 50 has no entry of its own
    // and takes the last.
    EXPECT_EQ(wall->mesh->sharedMaterial->color, Palette(49));
    ++wallMultipliers[wall->multiplyAmount];
  }
  int nearWalls = 0;
  for (const auto& [k, count] : wallMultipliers) {
    if (k == 50) continue;
    // The same range rule as for the steps, with index 50: from 45 up to but not including 49.
    EXPECT_TRUE(k >= 45 && k <= 48) << "wall multiplier " << k;
    nearWalls += count;
  }
  // 30 % of 300 builds: a binomial with a standard deviation near 8.
  EXPECT_NEAR(wallMultipliers[50], 90, 30);
  EXPECT_EQ(nearWalls + wallMultipliers[50], kSeeds);
}

TEST_F(LevelEndingTest, StepsMeetEdgeToEdgeRisingFromTheTemplate) {
  Build(7);
  Tick();
  // The chain starts at the template, whose top is at 1 and back at 2. A first step 0.5 high and 1
  // deep therefore has its centre at y 1.25 and z 2.5. Local positions can be compared because the
  // boxes share one parent.
  engine::Transform* previous = stepTemplate->transform();
  for (LevelEndingMultiplier* step : Boxes()) {
    engine::Transform* t = step->transform();
    const engine::Vector3 p = t->localPosition(), s = t->localScale();
    const engine::Vector3 q = previous->localPosition(), r = previous->localScale();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.y - s.y / 2, q.y + r.y / 2, 1e-4f) << "its bottom at the previous top";
    EXPECT_NEAR(p.z - s.z / 2, q.z + r.z / 2, 1e-4f) << "its front at the previous back";
    EXPECT_EQ(t->parent(), builder->transform());
    previous = t;
  }
}

// The first step has index 0 and a multiplier of at least 1, so it falls in the lower and
// shallower range whatever the seed.
TEST_F(LevelEndingTest, TheFirstStepIsNeverTallerThanTheTemplate) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Build(seed, 3);
    Tick();
    const LevelEndingMultiplier* first = Boxes().front();
    EXPECT_GE(first->multiplyAmount, 1);
    EXPECT_LE(first->multiplyAmount, 4);
    EXPECT_LE(first->transform()->localScale().y, kTemplateScale.y) << "seed " << seed;
  }
}

TEST_F(LevelEndingTest, ThePaletteRunsAroundTheHueCircleFromRed) {
  Build(1);
  // Build leaves the hue speed at its default, expected to be 0.2. With a fixed step of 0.02 s the
  // hue moves by 0.004 per entry: entry 0 is already one shift away from red, and entry 49 has
  // reached 0.2.
  const float step = 0.2f * engine::Time::fixedDeltaTime();
  for (int k = 0; k < 50; ++k) {
    float h, s, v;
    engine::Color::RGBToHSV(Palette(k), h, s, v);
    EXPECT_NEAR(h, std::fmod((k + 1) * step, 1.0f), 1e-4f) << k;
    EXPECT_NEAR(s, 1.0f, 1e-5f);
    EXPECT_EQ(Palette(k).a, 1.0f);
  }
}

TEST_F(LevelEndingTest, ASceneFileSetsEveryFieldAndWithoutSaturationAllColoursAreOneGrey) {
  // The type and layer names used in the scene text are registered before the load, which has to
  // resolve them.
  RegisterEndingTypes();
  engine::LayerMask::SetLayerName(kRiderLayer, "Rider");
  Begin();
  engine::Random::InitState(5);
  const engine::SceneLoadResult loaded = engine::SceneFile::LoadText(R"({"objects": [{
    "name": "LevelEnding",
    "components": [{"type": "LevelEnding", "_hueShiftSpeed": 1.0, "_saturation": 0.0, "_value": 0.5,
                    "levelEndingMultiplier": "/LevelEnding/Step:LevelEndingMultiplier", "minScaleY": 0.5,
                    "maxScaleY": 3.0, "minScaleZ": 1.0, "maxScaleZ": 5.0, "amount": 10}],
    "children": [{"name": "Step", "active": false, "scale": [4, 1, 2],
                  "components": [{"type": "LevelEndingMultiplier", "multiplyAmount": 3, "playerLayer": ["Rider"],
                                  "collectible": "/LevelEnding/Step/Gem"}],
                  "children": [{"name": "Gem"}]}]
  }]})", "staircase.json", *world, world->activeScene());
  ASSERT_TRUE(loaded) << loaded.error;
  Tick();
  builder = LevelEnding::Instance.get();
  ASSERT_NE(builder, nullptr);
  ASSERT_EQ(builder->palette().size(), 10u);
  // With no saturation the hue has no effect, and the value 0.5 alone sets the three channels.
  for (const engine::Color& c : builder->palette()) EXPECT_EQ(c, engine::Color(0.5f, 0.5f, 0.5f)) << "one grey";
  ASSERT_EQ(builder->steps().size(), 11u);
  for (const auto& step : builder->steps()) {
    // A mask holds one bit per layer; 256 is bit 8, the layer named above.
    EXPECT_EQ(step->playerLayer.value, 256u);
    EXPECT_FALSE(step->collectible->activeSelf());
    EXPECT_LE(step->transform()->localScale().z, 5.0f);
  }
}

TEST_F(LevelEndingTest, PressingCRebuildsInPlaceWithThePaletteKept) {
  engine::ScriptedInput script;
  Build(3);
  world->System<engine::InputSystem>().SetSource(&script);
  Tick();
  const std::vector<engine::Color> palette = builder->palette();
  // A copy of the references, since the rebuild replaces the builder's own list. They turn empty
  // when their steps are destroyed, which is how the test sees that the old ones are gone.
  std::vector<engine::Ref<LevelEndingMultiplier>> before(builder->steps());
  std::vector<int> multipliers;
  for (const auto& step : before) multipliers.push_back(step->multiplyAmount);

  // Called directly, this rebuilds within the call, so the checks below need no Tick. The
  // generator is not seeded again and continues its sequence, which is why the new multipliers
  // differ.
  builder->ChangeColors();
  for (const auto& step : before) EXPECT_FALSE(step) << "the old steps are gone at once";
  EXPECT_EQ(Boxes().size(), 51u);
  EXPECT_EQ(builder->palette(), palette);
  std::vector<int> rebuilt;
  for (const auto& step : builder->steps()) rebuilt.push_back(step->multiplyAmount);
  EXPECT_NE(rebuilt, multipliers) << "new random choices";

  before = builder->steps();
  // The key is down for one frame and up for the next, so the press is seen once.
  script.SetKey(engine::KeyCode::C, true);
  Tick();
  script.SetKey(engine::KeyCode::C, false);
  Tick();
  for (const auto& step : before) EXPECT_FALSE(step);
  EXPECT_EQ(Boxes().size(), 51u) << "one rebuild per press";
}

TEST_F(LevelEndingTest, ARiderFallingOntoTheStaircaseWinsWithTheStepItLandsOn) {
  Build(11);
  Tick();
  game->StartGame();
  const LevelEndingMultiplier* target = Boxes()[6];
  // Starts 1.5 above the step's top face: centre plus half the height plus 1.5.
  const engine::Vector3 top = target->transform()->position() + engine::Vector3(0, target->transform()->localScale().y / 2 + 1.5f, 0);
  engine::GameObject* rider = engine::GameObject::Create("Rider");
  rider->layer = kRiderLayer;
  rider->transform()->SetPosition(top);
  rider->AddComponent<engine::SphereCollider>();
  rider->AddComponent<engine::Rigidbody>();
  Tick(90);
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(events->Count("OnLevelWin"), 1);
  EXPECT_EQ(game->lvlMultiplier, target->multiplyAmount);
}

// Steps as thin as the game's and a body shaped like its rider, dropped from ever higher: a fall
// fast enough to sink into a step before the contact is seen must still land on it and stay there.
TEST_F(LevelEndingTest, AFallFromAnyHeightLandsOnTopOfTheStaircaseAndWins) {
  for (float height : {1.0f, 10.0f, 30.0f, 60.0f, 100.0f}) {
    for (std::size_t over : {5u, 20u, 35u}) {
      SCOPED_TRACE(::testing::Message() << height << " units above step " << over);
      Build(11);
      // Set after Build but before the first Tick, while the staircase does not exist yet. The
      // limits below again lie on both sides of the template's height and depth.
      stepTemplate->transform()->SetLocalScale({8, 0.25f, 2.5f});
      builder->minScaleY = 0.15f;
      builder->maxScaleY = 0.6f;
      builder->minScaleZ = 2.0f;
      builder->maxScaleZ = 3.2f;
      Tick();
      game->StartGame();
      // A step's index is also its multiplier's neighbourhood, but the check at the end goes by
      // the step the rider really rests on, not by this one.
      const engine::Transform* below = Boxes()[over]->transform();
      engine::GameObject* rider = engine::GameObject::Create("Rider");
      rider->layer = kRiderLayer;
      rider->transform()->SetPosition(below->position() + engine::Vector3(0, below->localScale().y / 2 + height, 0));
      auto* wheels = rider->AddComponent<engine::CapsuleCollider>();
      // The lowest point of the capsule is 0.36 - 0.34 = 0.02 above the rider's origin, so at rest
      // the origin lies just under the step's top face. The tolerance of 0.1 below covers that.
      wheels->center = {0, 0.36f, 0};
      wheels->radius = 0.34f;
      wheels->height = 1.6f;
      wheels->direction = 2;
      // Without frozen rotation the capsule could tip on landing, and the height of its origin
      // would no longer tell where it rests.
      rider->AddComponent<engine::Rigidbody>()->constraints = engine::FreezeRotation;
      // Ends with the win, or after 600 frames so that a rider who misses cannot hang the test.
      for (int frame = 0; frame < 60 * 10 && !game->gameOver; ++frame) Tick();
      ASSERT_TRUE(game->gameOver) << "the staircase decided nothing";
      EXPECT_EQ(events->Count("OnLevelWin"), 1);
      // The win comes at the first contact, when the body may still be sunk in; these frames let
      // it settle before its height is measured.
      Tick(60);
      // The rider rests on the step beneath it, not inside it or below.
      const engine::Vector3 at = rider->transform()->position();
      const LevelEndingMultiplier* under = nullptr;
      for (const LevelEndingMultiplier* step : Boxes()) {
        const engine::Vector3 p = step->transform()->position(), size = step->transform()->lossyScale();
        // Finds the step whose depth covers the rider's z. On a shared edge two steps match and
        // the later, higher one is kept.
        if (std::fabs(at.z - p.z) <= size.z / 2) under = step;
      }
      ASSERT_NE(under, nullptr) << "the rider is over the staircase";
      const engine::Transform* t = under->transform();
      EXPECT_NEAR(at.y, t->position().y + t->lossyScale().y / 2, 0.1f) << "on top of the x" << under->multiplyAmount << " step";
      EXPECT_TRUE(under->claimed()) << "the step it rests on is the one it landed on";
    }
  }
}

}  // namespace
}  // namespace game_testing
