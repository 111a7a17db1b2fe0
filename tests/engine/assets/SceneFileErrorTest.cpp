// Malformed scene files: each gives one exact message naming the file, the object path, the
// component and the field, and leaves nothing behind in the world.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace engine::testing {
namespace {

// One case: `what` labels the trace of a failure, `text` is the file's content, and `message` is
// the entire expected error, compared for equality and not as a part.
struct Malformed {
  const char* what;
  std::string text;
  std::string message;
};

// One root object "Root" with the given components.
std::string RootWith(const std::string& components) {
  // The components text is pasted between the brackets as it stands, so it may hold several
  // components parted by commas. Child has no components, which gives the cases a path that
  // exists, /Root/Child, but lacks the Spinner they ask for.
  return R"({"objects": [{"name": "Root", "children": [{"name": "Child"}], "components": [)" + components + "]}]}";
}

// Objects each the only child of the one before, `depth` levels deep.
constexpr std::string_view kChildLevel = R"({"name": "A", "children": [)";
// Each level opens an object and an array, and the second loop closes both, so the text is valid
// JSON at any depth and only its nesting can be refused. A depth of 1 gives one object "A" with an
// empty list of children.
std::string DeepChildren(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += kChildLevel;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}
// The column of the opening brace of object `level` (from 1) in DeepChildren's text.
std::size_t DeepChildrenColumn(int level) {
  // Columns count from 1, hence the final + 1. The opening text is 13 characters and each level
  // adds 27, so object 1 starts at column 14, object 2 at 41 and object 50 at 13 + 49 * 27 + 1 =
  // 1337.
  return std::string_view(R"({"objects": [)").size() + (level - 1) * kChildLevel.size() + 1;
}

// The messages come in two shapes. Text that cannot be parsed, or nests too deep, is placed by
// line and column; well-formed text with wrong content is placed by object path, then component
// and field, with list elements counted from 0, so the third step is steps[2]. The misspelt keys
// and types, such as "positon" and "Spinnner", are quoted in the expected messages, so correcting
// one breaks its case.
std::vector<Malformed> Cases() {
  return {
      {"syntax error", "{\n  \"objects\": [\n    {\"name\": \"Root\",}\n  ]\n}",
       "bad.json:3:21: syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"truncated file", "{\"objects\": [", "bad.json:1:14: syntax error while parsing value - unexpected end of input; "
                                             "expected '[', '{', or a literal"},
      {"scene is not an object", "[]", "bad.json: expected an object with \"objects\", got array"},
      {"unknown top-level key", R"({"objets": []})", "bad.json: objets: unknown key"},
      {"unknown object key", R"({"objects": [{"name": "Root", "positon": [0, 0, 0]}]})",
       "bad.json: /Root: positon: unknown key"},
      {"unknown layer", R"({"objects": [{"name": "Root", "layer": "Clouds"}]})",
       "bad.json: /Root: layer: unknown layer \"Clouds\""},
      {"position of two numbers", R"({"objects": [{"name": "Root", "position": [1, 2]}]})",
       "bad.json: /Root: position: expected [x, y, z], got an array of 2"},
      {"unknown component type", R"({"objects": [{"name": "Root", "children": [{"name": "Child",
          "components": [{"type": "Spinnner"}]}]}]})",
       "bad.json: /Root/Child: unknown component type \"Spinnner\""},
      {"component without a type", RootWith(R"({"speed": 2})"),
       "bad.json: /Root: a component needs a \"type\" naming its type"},
      {"unknown field", RootWith(R"({"type": "Spinner", "sped": 2})"), "bad.json: /Root: Spinner.sped: unknown field"},
      {"string for a float", RootWith(R"({"type": "Spinner", "speed": "fast"})"),
       "bad.json: /Root: Spinner.speed: expected a number, got string"},
      {"float for an int", RootWith(R"({"type": "Spinner", "turns": 1.5})"),
       "bad.json: /Root: Spinner.turns: expected an integer, got number"},
      {"wrong element of a list", RootWith(R"({"type": "Spinner", "steps": [1, 2, "three"]})"),
       "bad.json: /Root: Spinner.steps[2]: expected an integer, got string"},
      {"wrong field of a struct in a list", RootWith(R"({"type": "Spinner", "ranges": [{}, {"max": true}]})"),
       "bad.json: /Root: Spinner.ranges[1].max: expected a number, got boolean"},
      {"unknown field of a struct", RootWith(R"({"type": "Spinner", "ranges": [{"mid": 1}]})"),
       "bad.json: /Root: Spinner.ranges[0].mid: unknown field"},
      {"unknown enum value", RootWith(R"({"type": "Spinner", "mood": "Sleepy"})"),
       "bad.json: /Root: Spinner.mood: \"Sleepy\" is not a Mood; expected Calm or Angry"},
      {"bad colour", RootWith(R"({"type": "Spinner", "tint": "#12345"})"),
       "bad.json: /Root: Spinner.tint: \"#12345\" is not a colour; expected [r, g, b, a] or \"#rrggbbaa\""},
      {"unknown layer in a mask", RootWith(R"({"type": "Spinner", "mask": ["Default", "Clouds"]})"),
       "bad.json: /Root: Spinner.mask[1]: unknown layer \"Clouds\""},
      {"dangling reference", RootWith(R"({"type": "Follower", "target": "/Root/Missing"})"),
       "bad.json: /Root: Follower.target: no object at \"/Root/Missing\""},
      {"dangling reference in a list", RootWith(R"({"type": "Follower", "others": ["/Root", "/Nowhere"]})"),
       "bad.json: /Root: Follower.others[1]: no object at \"/Nowhere\""},
      {"reference that is not a path", RootWith(R"({"type": "Follower", "target": "Root"})"),
       "bad.json: /Root: Follower.target: \"Root\" is not a path such as \"/Root/Child\" or \"template:Name\""},
      {"missing component on the target", RootWith(R"({"type": "Follower", "spinner": "/Root/Child"})"),
       "bad.json: /Root: Follower.spinner: no Spinner on \"/Root/Child\""},
      {"reference of the wrong component type", RootWith(R"({"type": "Follower", "spinner": "/Root:Follower"})"),
       "bad.json: /Root: Follower.spinner: \"/Root:Follower\" is not a Spinner"},
      {"missing template", RootWith(R"({"type": "Spawner", "prefab": "template:Ghost"})"),
       "bad.json: /Root: Spawner.prefab: missing template \"Ghost\" (templates/Ghost.json not found)"},
      {"missing data asset", RootWith(R"({"type": "Catalogue", "table": "nope"})"),
       "bad.json: /Root: Catalogue.table: unknown asset \"nope\" (data/nope.json not found)"},
      {"unknown bound operation", RootWith(R"({"type": "Spinner"},
          {"type": "Clicker", "onClick": [{"target": "/Root:Spinner", "operation": "Explode"}]})"),
       "bad.json: /Root: Clicker.onClick[0].operation: Spinner has no operation \"Explode\""},
      {"wrong bound argument", RootWith(R"({"type": "Spinner"},
          {"type": "Clicker", "onClick": [{"target": "/Root:Spinner", "operation": "Add", "argument": "two"}]})"),
       "bad.json: /Root: Clicker.onClick[0].operation: \"Add\" takes an integer"},
      {"integer past 2^63, which reads as negative if taken for signed",
       RootWith(R"({"type": "Spinner", "turns": 18446744071562067968})"),
       "bad.json: /Root: Spinner.turns: 18446744071562067968 is not in -2147483648..2147483647"},
      {"layer past 2^63", R"({"objects": [{"name": "Root", "layer": 18446744073709551615}]})",
       "bad.json: /Root: layer: 18446744073709551615 is not in 0..31"},
      {"float past the float range", RootWith(R"({"type": "Spinner", "speed": 1e39})"),
       "bad.json: /Root: Spinner.speed: 1e+39 is out of range for a float"},
      {"vector element past the float range", R"({"objects": [{"name": "Root", "position": [0, -3.5e38, 0]}]})",
       "bad.json: /Root: position[1]: -3.5e+38 is out of range for a float"},
      {"value nested too deep", "{\"objects\":\n" + std::string(100, '[') + std::string(100, ']') + "}",
       "bad.json:2:100: arrays and objects nest deeper than 100 levels"},
      {"children nested 10,000 deep", DeepChildren(10000),
       "bad.json:1:" + std::to_string(DeepChildrenColumn(50)) + ": arrays and objects nest deeper than 100 levels"},
      {"asset name leaving the assets folder", RootWith(R"({"type": "Catalogue", "table": "../../../../etc/x"})"),
       "bad.json: /Root: Catalogue.table: the asset name \"../../../../etc/x\" has a \"..\" part; names stay "
       "inside the assets folder"},
      {"absolute asset name", RootWith(R"({"type": "Catalogue", "table": "/etc/x"})"),
       "bad.json: /Root: Catalogue.table: the asset name \"/etc/x\" is an absolute path; names stay inside the "
       "assets folder"},
      {"template name leaving the assets folder", RootWith(R"({"type": "Spawner", "prefab": "template:../../x"})"),
       "bad.json: /Root: Spawner.prefab: no template: the asset name \"..\" has a \"..\" part; names stay inside "
       "the assets folder"},
      {"bound call to an object", RootWith(R"({"type": "Clicker", "onClick": [{"target": "/Root", "operation": "Click"}]})"),
       "bad.json: /Root: Clicker.onClick[0].target: \"/Root\" names an object; name the component as \"/Root:Type\""},
  };
}

using SceneFileErrorTest = AssetTest;

// The cases share one world and use EXPECT, so a failing case does not stop the ones after it.
TEST_F(SceneFileErrorTest, EachMalformedFileGivesItsMessageAndBuildsNothing) {
  for (const Malformed& c : Cases()) {
    // The checks are the same lines for each case, so this label is what tells a reader of the
    // output which text failed.
    SCOPED_TRACE(c.what);
    Scene& scene = world.CreateScene("bad");
    // Counted after the scene is made, so that only objects the load itself adds can change the
    // number.
    std::size_t before = world.liveObjectCount();

    SceneLoadResult result = SceneFile::LoadText(c.text, "bad.json", world, scene);

    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, c.message);
    EXPECT_TRUE(result.roots.empty());
    // In many cases Root and Child are well formed and only a component is wrong. A loader that
    // left behind what it had built up to the error would be caught here and by the count below.
    EXPECT_TRUE(world.RootObjects(scene).empty());
    EXPECT_EQ(world.liveObjectCount(), before);
    // The counter is not reset between cases, so once a Spinner wakes, the later cases fail here
    // too; the first one reported is the culprit.
    EXPECT_EQ(Spinner::awakeCount, 0) << "a component of a failed file woke";
  }
}

TEST_F(SceneFileErrorTest, BrokenTemplateNamesBothFiles) {
  // A template file holds a single object, with no "objects" list around it. This one parses, but
  // gives a list where speed needs a number.
  WriteAsset("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "Spinner", "speed": []}]})");
  Scene& scene = world.CreateScene("bad");

  SceneLoadResult result =
      SceneFile::LoadText(RootWith(R"({"type": "Spawner", "prefab": "template:Coin"})"), "bad.json", world, scene);

  // The error reads from the outside in: the scene file and the field that asked for the template,
  // then the template's file with its own error. The inner path starts at /Coin, the template's
  // root, and not below /Root.
  EXPECT_EQ(result.error,
            "bad.json: /Root: Spawner.prefab: in template \"Coin\": templates/Coin.json: /Coin: Spinner.speed: "
            "expected a number, got array");
}

TEST_F(SceneFileErrorTest, UnreadableFilesAreNamedWithTheReason) {
  // Makes a folder whose name looks like a scene file's. It also creates scenes/ itself, so for
  // none.json just the file is missing.
  std::filesystem::create_directories(root + "/scenes/folder.json");
  // Paths under the assets root appear in the message relative to it, while /dev/zero lies outside
  // and is shown whole. That device never reaches an end, so the kind of file has to be checked
  // before its content is read, or the load would not return.
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {root + "/scenes/none.json", "scenes/none.json: cannot open: No such file or directory"},
      {root + "/scenes/folder.json", "scenes/folder.json: it is a folder, not a file"},
      {"/dev/zero", "/dev/zero: it is not a regular file (a device, pipe or socket)"},
  };
  for (const auto& c : cases) {
    Scene& scene = world.CreateScene("unreadable");
    // Load takes a path and reads the file itself, unlike LoadText above, which is handed the text
    // and a name to use in messages.
    EXPECT_EQ(SceneFile::Load(c.path, world, scene).error, c.message);
  }
}

}  // namespace
}  // namespace engine::testing
