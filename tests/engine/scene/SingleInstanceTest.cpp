/*
 * Checks what each instance policy does when a second component of the same type wakes. Play
 * creates two claimants in a fresh world, runs one frame so that deferred destruction takes
 * effect, and packs the result into an Outcome. It then destroys the instance and lets a third
 * claimant try. The test compares each policy's Outcome with its row in a table, field by field so
 * that a failure names the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SingleInstance.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The policy is a template argument, so each one gives a distinct type with an Instance of its
// own.
template <InstancePolicy Policy>
struct Single : Behaviour, SingleInstance<Single<Policy>, Policy> {
  bool claimed = false;
  void Awake() { claimed = this->ClaimInstance(); }
};

struct Outcome {
  std::string instance;  // "first" or "second", after both were created and a frame ran
  bool secondClaimed;
  bool secondObjectRemains;
  bool firstSurvivesLoads;
  bool aThirdClaimsOnceTheInstanceIsGone;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <InstancePolicy Policy>
Outcome Play() {
  World world;
  using T = Single<Policy>;
  // Refs, because a losing component is freed with its object at the frame's end.
  Ref<T> first = GameObject::Create("First")->AddComponent<T>();
  Ref<T> second = GameObject::Create("Second")->AddComponent<T>();
  // The handle is taken while the second object still exists. After the frame a losing component
  // may be gone, and the handle can still be resolved, giving null.
  ObjectHandle secondObject = second->gameObject()->handle();
  world.Tick(1.0f / 60.0f);
  Outcome out;
  T* instance = T::Instance.get();
  out.instance = !instance ? "none" : instance == first.get() ? "first" : instance == second.get() ? "second" : "none";
  out.secondClaimed = second && second->claimed;
  out.secondObjectRemains = ObjectRegistry::Resolve(secondObject) != nullptr;
  out.firstSurvivesLoads = first->gameObject()->scene() == &world.persistentScene();
  // The first object's scene is read before this line because the instance destroyed here is the
  // first one under three of the policies. The third component claims on waking inside
  // AddComponent, so no frame is needed before checking it.
  Object::DestroyImmediate(T::Instance.get());
  T* third = GameObject::Create("Third")->AddComponent<T>();
  out.aThirdClaimsOnceTheInstanceIsGone = third->claimed && T::Instance.get() == third;
  return out;
}

TEST(SingleInstanceTest, EachPolicyDecidesWhoIsTheInstance) {
  struct Case {
    const char* policy;
    Outcome (*play)();
    Outcome expected;
  };
  // Expected values follow the field order of Outcome. KeepFirst and KeepFirstIgnoreLater both
  // refuse the second claim and differ in whether its object remains; only KeepFirstSurviveLoads
  // moves the first object to the persistent scene.
  const Case cases[] = {
      {"KeepFirst", &Play<InstancePolicy::KeepFirst>, {"first", false, false, false, true}},
      {"KeepFirstSurviveLoads", &Play<InstancePolicy::KeepFirstSurviveLoads>, {"first", false, false, true, true}},
      {"KeepFirstIgnoreLater", &Play<InstancePolicy::KeepFirstIgnoreLater>, {"first", false, true, false, true}},
      {"KeepLast", &Play<InstancePolicy::KeepLast>, {"second", true, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy);
    Outcome got = c.play();
    EXPECT_EQ(got.instance, c.expected.instance);
    EXPECT_EQ(got.secondClaimed, c.expected.secondClaimed);
    EXPECT_EQ(got.secondObjectRemains, c.expected.secondObjectRemains);
    EXPECT_EQ(got.firstSurvivesLoads, c.expected.firstSurvivesLoads);
    EXPECT_EQ(got.aThirdClaimsOnceTheInstanceIsGone, c.expected.aThirdClaimsOnceTheInstanceIsGone);
  }
}

}  // namespace
}  // namespace engine
