/*
 * Checks the life of a burst: birth, ageing, restart and the pool limit. The fixture sets 12
 * particles, a life of 0.5 s and a cycle of 0.1 s; tests then advance time through world ticks or
 * directly with Simulate.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::WorldTest {
 protected:
  ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();

  void SetUp() override {
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    ps->duration = 0.1f;
  }
};

TEST_F(ParticleSystemTest, ABurstDiesAfterItsLifetime) {
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12);
  // 29 ticks make about 0.483 s; the two below bring it to about 0.517 s, past the lifetime.
  Tick(29, 1.0f / 60.0f);
  EXPECT_EQ(ps->particleCount(), 12) << "still alive just before 0.5 s";
  EXPECT_TRUE(ps->isPlaying());
  Tick(2, 1.0f / 60.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAgainRestartsTheBurstWhereTheEmitterNowIs) {
  ps->Play();
  Tick(10);
  ps->transform()->SetPosition({5, 0, 0});
  ps->Play();
  // Still 12 and not 24: playing again replaces the old burst.
  ASSERT_EQ(ps->particleCount(), 12);
  for (const Particle& p : ps->particles()) {
    EXPECT_EQ(p.position, Vector3(5, 0, 0));
    EXPECT_EQ(p.age, 0.0f);
  }
}

TEST_F(ParticleSystemTest, ParticlesFallShrinkAndFade) {
  ps->startSpeed = 0.0f;
  ps->startSize = 1.0f;
  ps->endSize = 0.0f;
  ps->gravityModifier = 1.0f;
  ps->Play();
  ps->Simulate(0.25f);
  for (const Particle& p : ps->particles()) {
    EXPECT_FLOAT_EQ(p.velocity.y, -9.81f * 0.25f);
    // At 0.25 s of a 0.5 s life, a particle is halfway from size 1 to 0, and its alpha has halved
    // too.
    EXPECT_FLOAT_EQ(p.size, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  }
}

TEST_F(ParticleSystemTest, LoopingReburstsEachCycleUntilStoppedAndThePoolCapsTheCount) {
  ps->looping = true;
  ps->maxParticles = 20;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 20) << "a second burst of 12, cut at the pool size";
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // Longer than one lifetime and several cycles, so a burst started after Stop would still leave
  // particles here.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace engine
