/*
 * Checks that Instantiate copies an object with its children and fields, points references within
 * the tree at the copy and leaves outward ones alone. SetUp builds a Template with one Kid and a
 * separate Stranger, then fills a Holder with Refs of each sort. The tests copy the Template and
 * compare the copy's Refs with the copy's own parts. Further components cover a handwritten copy
 * constructor and members wrapped in NotCopied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Ref.h"
#include "tests/engine/math/MathPrint.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::WorldTest;

struct Part : Component {
  int value = 0;
};

// Holds references into its own tree and out of it; Awake notes what it sees.
struct Holder : Component {
  Ref<GameObject> self;
  Ref<Transform> kidTransform;
  Ref<Part> kidPart;
  Ref<GameObject> outside;
  std::vector<Ref<Part>> parts;
  Part* kidPartSeenInAwake = nullptr;
  // For the holder made in SetUp this runs before kidPart is set and notes null. In a copy it must
  // already find the copied kid's Part.
  void Awake() { kidPartSeenInAwake = kidPart.get(); }
};

// A copy constructor that sets its references by assignment and by conversion to a base type.
struct AssigningHolder : Component {
  Ref<Part> kidPart;
  Ref<Component> kidComponent;
  AssigningHolder() = default;
  // Component(other) is needed because a handwritten copy constructor would otherwise
  // default-build the base. The Refs are default-built as well and only then assigned, so
  // remapping has to work for assignment, not just for Ref's copy constructor.
  AssigningHolder(const AssigningHolder& other) : Component(other) {
    kidPart = other.kidPart;
    kidComponent = other.kidComponent;
  }
};

struct Caching : Component {
  int setting = 0;
  NotCopied<std::vector<int>> cache;
  // A unique_ptr cannot be copied, so as a bare member it would delete the implicit copy
  // constructor of Caching. The wrapper keeps the component copyable and gives the copy a null
  // handle.
  NotCopied<std::unique_ptr<int>> handle;
};

class InstantiateTest : public WorldTest {
 protected:
  // The base class is built before these members, so its world is there when they create their
  // objects.
  GameObject* root = GameObject::Create("Template");
  GameObject* kid = GameObject::Create("Kid");
  GameObject* stranger = GameObject::Create("Stranger");
  Holder* holder = nullptr;

  void SetUp() override {
    kid->transform()->SetParent(root->transform(), false);
    // The kid sits on the root's vertical axis, so the root's turn about y does not move it: with
    // the root at (5, 0, 0) its world position is (5, 1, 0).
    kid->transform()->SetLocalPosition({0, 1, 0});
    root->transform()->SetPosition({5, 0, 0});
    root->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    root->tag = "Crate";
    root->layer = 7;
    holder = root->AddComponent<Holder>();
    Part* rootPart = root->AddComponent<Part>();
    rootPart->value = 3;
    Part* kidPart = kid->AddComponent<Part>();
    Part* strangerPart = stranger->AddComponent<Part>();
    holder->self = root;
    holder->kidTransform = kid->transform();
    holder->kidPart = kidPart;
    holder->outside = stranger;
    // One part on the root, one on the kid and one outside, so a single list needs both
    // treatments: the first two entries are remapped and the third stays.
    holder->parts = {rootPart, kidPart, strangerPart};
  }
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopy) {
  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyKid = copy->transform()->GetChild(0)->gameObject();
  auto* h = copy->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(h, holder);

  EXPECT_EQ(h->self.get(), copy);
  EXPECT_EQ(h->kidTransform.get(), copyKid->transform());
  EXPECT_EQ(h->kidPart.get(), copyKid->GetComponent<Part>());
  EXPECT_EQ(h->outside.get(), stranger) << "a reference out of the copy stays";
  ASSERT_EQ(h->parts.size(), 3u);
  EXPECT_EQ(h->parts[0].get(), copy->GetComponent<Part>());
  EXPECT_EQ(h->parts[1].get(), copyKid->GetComponent<Part>());
  EXPECT_EQ(h->parts[2].get(), stranger->GetComponent<Part>());
  EXPECT_EQ(h->kidPartSeenInAwake, copyKid->GetComponent<Part>()) << "Awake runs after the remapping";

  EXPECT_EQ(holder->self.get(), root) << "the original is untouched";
  EXPECT_EQ(holder->kidPart.get(), kid->GetComponent<Part>());
  EXPECT_EQ(holder->parts[1].get(), kid->GetComponent<Part>());
}

TEST_F(InstantiateTest, ReferencesAssignedInACopyConstructorPointAtTheCopy) {
  auto* assigning = root->AddComponent<AssigningHolder>();
  assigning->kidPart = kid->GetComponent<Part>();
  // The Ref to a Part is converted to a Ref to its base type; it must still end up at the copied
  // kid's Part.
  assigning->kidComponent = Ref<Component>(Ref<Part>(kid->GetComponent<Part>()));

  GameObject* copy = Instantiate(root);
  Part* copyKidPart = copy->transform()->GetChild(0)->gameObject()->GetComponent<Part>();
  auto* h = copy->GetComponent<AssigningHolder>();
  EXPECT_EQ(h->kidPart.get(), copyKidPart);
  EXPECT_EQ(h->kidComponent.get(), copyKidPart);
}

TEST_F(InstantiateTest, StateThatIsNotCopiedStartsEmptyInTheCopy) {
  auto* caching = root->AddComponent<Caching>();
  caching->setting = 4;
  caching->cache.assign({1, 2, 3});
  caching->handle = std::make_unique<int>(9);

  auto* copy = Instantiate(root)->GetComponent<Caching>();
  EXPECT_EQ(copy->setting, 4);
  EXPECT_TRUE(copy->cache.empty());
  EXPECT_EQ(copy->handle, nullptr);
  EXPECT_EQ(caching->cache.size(), 3u) << "the original keeps its own";
  EXPECT_EQ(*caching->handle, 9);
}

TEST_F(InstantiateTest, CopiesNamesPlacementAndFields) {
  GameObject* copy = Instantiate(root);
  EXPECT_EQ(copy->name, "Template(Clone)");
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "Kid");
  EXPECT_EQ(copy->tag, "Crate");
  EXPECT_EQ(copy->layer, 7);
  EXPECT_EQ(copy->GetComponent<Part>()->value, 3);
  EXPECT_TRUE(Near(copy->transform()->position(), {5, 0, 0}));
  EXPECT_TRUE(Near(copy->transform()->GetChild(0)->position(), {5, 1, 0}));

  GameObject* placed = Instantiate(root, Vector3(0, 0, 10), Quaternion::Euler(0, 180, 0));
  EXPECT_TRUE(Near(placed->transform()->position(), {0, 0, 10}));
  // A half turn about y sends forward from +z to -z, which shows that the given rotation replaced
  // the template's 90 degrees.
  EXPECT_TRUE(Near(placed->transform()->forward(), Vector3::back()));

  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({0, 0, 100});
  // The local position (5, 0, 0) is kept under a parent at z 100, so in the world this copy stands
  // at (5, 0, 100).
  GameObject* under = Instantiate(root, parent->transform());
  EXPECT_EQ(under->transform()->parent(), parent->transform());
  EXPECT_TRUE(Near(under->transform()->localPosition(), {5, 0, 0})) << "placed by its local values";
  // With true the world position is kept instead, so the local z has to become -100 to cancel the
  // parent's offset.
  GameObject* kept = Instantiate(root, parent->transform(), true);
  EXPECT_TRUE(Near(kept->transform()->position(), {5, 0, 0})) << "keeps its world placement";
}

TEST_F(InstantiateTest, CopyOfAComponentAndOfAnInactivePart) {
  kid->SetActive(false);
  // Given a component, Instantiate copies its whole object with the children and returns the
  // matching component of the copy. The kid is switched off first, to see that its own active flag
  // is copied while the root's copy is active.
  Part* copyPart = Instantiate(holder->parts[0].get());
  ASSERT_NE(copyPart, nullptr);
  EXPECT_NE(copyPart, holder->parts[0].get());
  EXPECT_EQ(copyPart->value, 3);
  GameObject* copyKid = copyPart->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(copyKid->activeSelf());
  EXPECT_FALSE(copyKid->GetComponent<Part>()->isActiveAndEnabled());
  EXPECT_TRUE(copyPart->isActiveAndEnabled());

  LogCapture capture;
  // A bare nullptr has no pointee type, so the cast says which kind of object is meant. The call
  // must return null and log a message.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(capture.Contains("missing or destroyed"));
}

}  // namespace
}  // namespace engine
