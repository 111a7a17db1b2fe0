/*
 * Exercises the particle and score-text pools in a live scene, checking which pooled object a
 * request hands out, what it shows and when it goes away. The helpers build templates under an
 * inactive parent and fill in a pool inside a batch; a test then ticks once before it looks at the
 * rings or makes requests. The rings are read relative to use: index 0 is the entry to be served
 * next and the last index is the one just served. The caption and rise tests drive a text
 * directly, with no pool around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/fx/ParticlePool.h"
#include "game/fx/RisingScoresPool.h"
#include "game/fx/RisingText.h"
#include "game/fx/ScaleUpOnEnable.h"
#include "tests/support/GameSceneTest.h"

namespace game_testing {
namespace {

using engine::Vector3;

/// The pools' templates, kept inactive like the template library keeps them.
class EffectPoolsTest : public GameSceneTest {
 protected:
  engine::GameObject* templates = nullptr;

  // The parent goes inactive before a template is added to it, so whatever is parented here stays
  // inactive in the hierarchy even though its own active flag is still set.
  void SetUp() override {
    Begin();
    templates = engine::GameObject::Create("Templates");
    templates->SetActive(false);
  }

  // Parenting comes before AddComponent, so the emitter is attached to an object that is already
  // inactive in the hierarchy. In the other order it would first exist on an active object.
  engine::ParticleSystem* Emitter(const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->SetParent(templates->transform());
    return o->AddComponent<engine::ParticleSystem>();
  }

  // The timing values are relied on below: a duration of 0.5 s is 30 fade frames at 60 frames per
  // second, and a riseDuration of 1 s is 50 rise steps of 0.02 s.
  RisingText* Text(const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->SetParent(templates->transform());
    auto* rising = o->AddComponent<RisingText>();
    rising->text = o->AddComponent<engine::TextMesh>();
    rising->duration = 0.5f;
    rising->riseDuration = 1.0f;
    rising->MaxFontsize = 40;
    rising->scaleSpeed = 4.0f;
    return rising;
  }

  // The batch lasts until the return, so the pool's template fields are set before it is created
  // in the scene. A caller has to tick before it uses the pool.
  ParticlePool* MakeParticlePool() {
    engine::World::Batch batch(*world);
    auto* pool = engine::GameObject::Create("Particles")->AddComponent<ParticlePool>();
    pool->collectStack = Emitter("Pickup");
    pool->obstaParticle = Emitter("Hit");
    pool->coinPs = Emitter("Coin");
    engine::GameObject* number = engine::GameObject::Create("Number");
    number->transform()->SetParent(templates->transform());
    auto* pop = number->AddComponent<ScaleUpOnEnable>();
    pop->disable = true;
    pool->numberPs = pop;
    return pool;
  }

  // The word template carries its own start position, which lets a test tell a word placed by the
  // template from a number placed at the scored point.
  RisingScoresPool* MakeScoresPool(Vector3 wordAt) {
    engine::World::Batch batch(*world);
    auto* pool = engine::GameObject::Create("Scores")->AddComponent<RisingScoresPool>();
    pool->risingScore = Text("Score");
    RisingText* word = Text("Word");
    word->words = true;
    word->word = "Awesome!";
    word->startPosition = wordAt;
    pool->wordsScore = word;
    return pool;
  }

  // Looks through the ring with Peek, which leaves the serving order alone, so a test can count
  // between requests. The result is in ring order, next to be served first.
  static std::vector<RisingText*> Active(const PoolRing<engine::Ref<RisingText>>& pool) {
    std::vector<RisingText*> active;
    for (std::size_t i = 0; i < pool.size(); ++i)
      if (RisingText* t = pool.Peek(i).get(); t->gameObject()->activeSelf()) active.push_back(t);
    return active;
  }
};

// Ten hits use up the ten emitters, so the ring is back at the first one for the eleventh. The 30
// ticks, half a second, age its particles past 0.4 s; an age of 0 afterwards therefore proves a
// fresh burst, and a count equal to burstCount proves that the old particles were cleared and not
// added to. Four kinds of ten give the 40 children.
TEST_F(EffectPoolsTest, TheEleventhObstacleHitReusesTheFirstEmitter) {
  ParticlePool* pool = MakeParticlePool();
  Tick();
  ASSERT_EQ(pool->obstacleEmitters().size(), 10u);
  engine::ParticleSystem* first = pool->obstacleEmitters().Peek(0).get();
  for (int i = 0; i < 10; ++i) pool->ObstaHit({0, 0, static_cast<float>(i)});
  Tick(30);
  ASSERT_GT(first->particleCount(), 0);
  EXPECT_GT(first->particles()[0].age, 0.4f);
  pool->ObstaHit({5, 1, 50});
  EXPECT_EQ(first->transform()->position(), Vector3(5, 1, 50));
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->particleCount(), first->burstCount);
  EXPECT_EQ(first->particles()[0].age, 0.0f) << "told to play again from the start";
  EXPECT_EQ(first->particles()[0].position, Vector3(5, 1, 50));
  EXPECT_EQ(pool->transform()->childCount(), 40) << "ten of each kind, none added by requests";
}

// After a single request the served pop-up has moved to the back of its ring of ten, hence index
// 9. The coin total and the event count are compared with values read beforehand, so what the
// level start does to them cannot matter.
TEST_F(EffectPoolsTest, CollectShowsAPopupAndCreditsExactlyOneCoin) {
  ParticlePool* pool = MakeParticlePool();
  Tick();
  game->StartGame();
  const int coinsBefore = player->coins;
  const int raisedBefore = events->Count("OnCollectCoin");
  pool->Collect({1, 2, 3});
  EXPECT_EQ(player->coins, coinsBefore + 1);
  EXPECT_EQ(events->Count("OnCollectCoin"), raisedBefore + 1);
  EXPECT_EQ(ShownCoinImages(), 0) << "no flying coin image for a pickup";
  ScaleUpOnEnable* popup = pool->numberPopups().Peek(9).get();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->transform()->position(), Vector3(1, 2, 3));
  Tick(120);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the vanishing pop-up returns itself to the pool";
}

// The references to the second pools' objects are taken before the tick because the pool pointers
// must not be used once the objects are destroyed; a reference to a destroyed object tests false.
TEST_F(EffectPoolsTest, ASecondPoolRemovesItselfAndTheFirstStays) {
  ParticlePool* first = MakeParticlePool();
  RisingScoresPool* firstScores = MakeScoresPool({});
  ParticlePool* second = MakeParticlePool();
  RisingScoresPool* secondScores = MakeScoresPool({});
  engine::Ref<engine::GameObject> secondObject = second->gameObject();
  engine::Ref<engine::GameObject> secondScoresObject = secondScores->gameObject();
  Tick();
  EXPECT_EQ(ParticlePool::Instance.get(), first);
  EXPECT_EQ(RisingScoresPool::Instance.get(), firstScores);
  EXPECT_FALSE(secondObject) << "destroyed";
  EXPECT_FALSE(secondScoresObject) << "destroyed";
}

// No tick follows the first one, so no text fades out and the active counts simply add up. Calls
// 11 and 22 bring a word. The ten negative calls in between are numbers 12 to 21: they leave 11
// scores active, yet they move the count on to the 22nd.
TEST_F(EffectPoolsTest, ScoreTextsAndTheWordOnTheEleventhCall) {
  const Vector3 wordAt{0, 4, 20};
  RisingScoresPool* pool = MakeScoresPool(wordAt);
  Tick();
  ASSERT_EQ(pool->scores().size(), 100u);
  const Vector3 p{1, 1, 10};
  for (int i = 0; i < 10; ++i) pool->Score(5, p);
  std::vector<RisingText*> numbers = Active(pool->scores());
  ASSERT_EQ(numbers.size(), 10u);
  for (RisingText* t : numbers) {
    EXPECT_EQ(t->text->text, "+5");
    EXPECT_EQ(t->transform()->position(), p);
  }
  EXPECT_TRUE(Active(pool->wordTexts()).empty());
  pool->Score(5, p);
  std::vector<RisingText*> words = Active(pool->wordTexts());
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text->text, "Awesome!");
  EXPECT_EQ(words[0]->transform()->position(), wordAt);
  EXPECT_EQ(Active(pool->scores()).size(), 11u);

  // Negative points show nothing but still count toward the next word; 0 shows +0.
  for (int i = 0; i < 10; ++i) pool->Score(-3, p);
  EXPECT_EQ(Active(pool->scores()).size(), 11u);
  EXPECT_EQ(Active(pool->wordTexts()).size(), 1u);
  pool->Score(0, p);  // the 22nd call
  EXPECT_EQ(Active(pool->wordTexts()).size(), 2u);
  // The text just served sits at the end of the ring of 100, so index 99 is the one showing the
  // zero score.
  EXPECT_EQ(pool->scores().Peek(99)->text->text, "+0");
}

// Setup is called by hand, as these texts stay under the inactive templates. With minus set the
// number is printed as it is, so 3 has no sign; without it a plus is put in front, and words
// replaces the number altogether.
TEST_F(EffectPoolsTest, CaptionsFollowTheTextsFlags) {
  struct Case {
    bool minus;
    bool words;
    int points;
    const char* expected;
  } cases[] = {{true, false, -3, "-3"}, {true, false, 3, "3"}, {false, false, 7, "+7"}, {false, true, 7, "Yes"}};
  for (const Case& c : cases) {
    RisingText* text = Text("Caption");
    text->minus = c.minus;
    text->words = c.words;
    text->word = "Yes";
    text->points = c.points;
    text->Setup();
    EXPECT_EQ(text->text->text, c.expected);
  }
}

TEST_F(EffectPoolsTest, ATextRisesGrowsThenFadesForItsDurationAndHides) {
  RisingText* text = Text("Rising");
  text->rise_speed = 2.0f;
  // Under the inactive templates the text could not run, so it is detached first. Switching it off
  // and on then starts the animation from the beginning with rise_speed already set.
  text->transform()->SetParent(nullptr);
  text->gameObject()->SetActive(false);
  text->gameObject()->SetActive(true);
  // Rise: one fixed step per frame, so riseDuration 1 is 50 frames whatever the frame length.
  Tick(49);
  EXPECT_NEAR(text->transform()->position().y, 49 * 0.02f * 2.0f, 1e-3f);
  EXPECT_EQ(text->text->fontSize, 40);
  EXPECT_EQ(text->opacity(), 1.0f);
  Tick(1);
  const float top = text->transform()->position().y;
  Tick(29);  // 0.5 s of fade at 60 frames per second is 30 frames
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->transform()->position().y, top) << "no rise while fading";
  // After 29 of the 30 fade frames one thirtieth of the opacity is left, and the object is still
  // active.
  EXPECT_NEAR(text->text->color.a, 1.0f / 30.0f, 1e-3f);
  Tick(2);
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game_testing
