// A scene file with every kind of field loads into the registered members before anything
// wakes, and dumping then loading the dump gives the same objects and fields.
#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneFile.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace engine::testing {
namespace {

// The first Spinner values all differ from the member defaults, so a field the loader skipped
// would show. The empty second range is the opposite case and must keep min 0 and max 1. Bike
// refers to /Camera, which comes later in the text, and its list holds a null between two paths.
const char* const kScene = R"({"objects": [
  {"name": "Rider", "tag": "Player", "layer": "Water", "position": [1, 2.5, -3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2],
   "components": [
     {"type": "Spinner", "enabled": false, "speed": 3.25, "turns": -4, "clockwise": true, "label": "wheel",
      "mood": "Angry", "offset": [0.5, -1], "axis": [0, 0, 1], "tilt": [30, 0, 0], "tint": "#ff8000",
      "mask": ["Default", "UI", 7], "steps": [1, 2, 3], "ranges": [{"min": 0.25, "max": 4}, {}]},
     {"type": "Clicker", "onClick": [{"target": "/Rider:Spinner", "operation": "Click"},
                                     {"target": "/Rider:Spinner", "operation": "Add", "argument": 5}]}],
   "children": [
     {"name": "Bike", "active": false, "layer": 9,
      "components": [{"type": "Follower", "target": "/Rider", "anchor": "/Camera", "spinner": "/Rider",
                      "others": ["/Rider/Bike", null, "/Camera"]}]}]},
  {"name": "Camera", "position": [0, 5, -10]}
]})";

using RoundTripTest = AssetTest;

TEST_F(RoundTripTest, EveryKindOfFieldLandsInItsMemberBeforeAwake) {
  Scene& scene = world.CreateScene("game");
  SceneLoadResult result = SceneFile::LoadText(kScene, "game.json", world, scene);
  ASSERT_TRUE(result) << result.error;
  ASSERT_EQ(result.roots.size(), 2u);

  GameObject* rider = result.roots[0];
  EXPECT_EQ(rider->tag, "Player");
  EXPECT_EQ(rider->layer, LayerMask::NameToLayer("Water"));
  EXPECT_EQ(rider->transform()->localPosition(), Vector3(1, 2.5f, -3));
  EXPECT_EQ(rider->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(rider->transform()->localScale(), Vector3(2, 2, 2));

  auto* spinner = rider->GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_FALSE(spinner->enabled());
  // Awake copies speed into speedAtAwake, which starts at -1. Had Awake run before the fields were
  // set, the copy would hold the default speed of 1 rather than 3.25.
  EXPECT_EQ(spinner->speedAtAwake, 3.25f) << "Awake ran before the fields were set";
  // The file disables this Spinner, yet it still wakes, and exactly once.
  EXPECT_EQ(Spinner::awakeCount, 1);
  EXPECT_EQ(spinner->turns, -4);
  EXPECT_TRUE(spinner->clockwise);
  EXPECT_EQ(spinner->label, "wheel");
  EXPECT_EQ(spinner->mood, Mood::Angry);
  EXPECT_EQ(spinner->offset.x, 0.5f);
  EXPECT_EQ(spinner->offset.y, -1.0f);
  EXPECT_EQ(spinner->axis, Vector3::forward());
  // A rotation is written as three Euler angles in degrees, both here and in an object's own
  // "rotation".
  EXPECT_EQ(spinner->tilt, Quaternion::Euler(30, 0, 0));
  // Hex 80 is 128, hence 128 / 255 for green. The text has six digits and no alpha, which gives an
  // alpha of 1.
  EXPECT_EQ(spinner->tint, Color(1, 128 / 255.0f, 0, 1));
  // A mask entry is a layer name or a layer number. The plain 7 therefore sets bit 7, worth 128;
  // it is not itself taken as mask bits.
  EXPECT_EQ(spinner->mask.value, (1u << 0) | (1u << LayerMask::NameToLayer("UI")) | (1u << 7));
  EXPECT_EQ(spinner->steps, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(spinner->ranges.size(), 2u);
  EXPECT_EQ(spinner->ranges[0].min, 0.25f);
  EXPECT_EQ(spinner->ranges[0].max, 4.0f);
  EXPECT_EQ(spinner->ranges[1].max, 1.0f) << "an empty struct keeps its defaults";

  GameObject* bike = rider->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(bike->activeSelf());
  auto* follower = bike->GetComponent<Follower>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->target.get(), rider);
  EXPECT_EQ(follower->anchor.get(), result.roots[1]->transform()) << "a reference may point forward in the file";
  // The path "/Rider" names only the object; the field's type picks the Spinner on it.
  EXPECT_EQ(follower->spinner.get(), spinner);
  ASSERT_EQ(follower->others.size(), 3u);
  EXPECT_EQ(follower->others[0].get(), bike);
  // A null entry keeps its place in the list, so the size stays 3 and "/Camera" stays at index 2.
  EXPECT_EQ(follower->others[1].get(), nullptr);

  InvokeAll(rider->GetComponent<Clicker>()->onClick);
  // Click adds 1 and Add brings its bound argument of 5, so 6 shows that both calls ran and that
  // the argument arrived.
  EXPECT_EQ(spinner->clicks, 6);
}

// Compares the dump with the dump of its own reload, not with kScene, so the hand-written text
// need not match the dump's layout or key order.
TEST_F(RoundTripTest, DumpLoadsBackToTheSameObjectsAndFields) {
  Scene& scene = world.CreateScene("game");
  ASSERT_TRUE(SceneFile::LoadText(kScene, "game.json", world, scene));
  std::string first = SceneDump::Dump(world, scene);

  // A second world keeps the copy's /Rider and /Camera apart from the objects of the same paths in
  // the first.
  World other;
  Scene& copy = other.CreateScene("game");
  SceneLoadResult again = SceneFile::LoadText(first, "dump.json", other, copy);
  ASSERT_TRUE(again) << again.error << "\n" << first;
  // Equal texts alone would not reveal a field missing from both dumps, which is why some reloaded
  // members are read directly afterwards.
  EXPECT_EQ(SceneDump::Dump(other, copy), first);

  // The dump is not vacuous: the reloaded scene holds the original's values.
  auto* follower = again.roots[0]->transform()->GetChild(0)->gameObject()->GetComponent<Follower>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->anchor.get(), again.roots[1]->transform());
  EXPECT_EQ(again.roots[0]->GetComponent<Spinner>()->tilt, Quaternion::Euler(30, 0, 0));
  EXPECT_EQ(again.roots[0]->GetComponent<Clicker>()->onClick.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
