// A data asset's template named for later: read with the asset only as far as its name and file,
// loaded when first used, and refused with the same words as a template read with the asset.
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace engine::testing {
namespace {

// Both tests of failure rest on comparing two fields of the same asset type: `now`, whose template
// is read with the asset, and `later`, whose template waits for Load.
class TemplateRefTest : public AssetTest {
 protected:
  void SetUp() override {
    AssetTest::SetUp();
    // Coin starts with a child called Shine; the first test swaps it for Glow, and that difference
    // tells when the file was read.
    WriteAsset("templates/Coin.json", R"({"name": "Coin", "children": [{"name": "Shine"}]})");
  }

  /// The pick in data/<name>.json, or null and why.
  std::shared_ptr<LevelPick> Pick(const std::string& name, const std::string& text, std::string& error) {
    WriteAsset("data/" + name + ".json", text);
    return AssetDatabase::Get().Load<LevelPick>(name, &error);
  }
};

TEST_F(TemplateRefTest, TheTemplateIsReadWhenFirstUsedNotWithTheAsset) {
  std::string error;
  auto pick = Pick("coin", R"({"later": "template:Coin"})", error);
  ASSERT_NE(pick, nullptr) << error;
  // True here means only that the field names a template, since nothing has used it yet; the null
  // case further down gives false.
  ASSERT_TRUE(pick->later);
  // Rewritten after the asset was read: what loads is what the file holds at first use.
  WriteAsset("templates/Coin.json", R"({"name": "Coin", "children": [{"name": "Glow"}]})");

  GameObject* coin = pick->later.Load(&error);
  ASSERT_NE(coin, nullptr) << error;
  EXPECT_EQ(coin, world.System<TemplateLibrary>().Find("Coin")) << "the world's own template, loaded once";
  EXPECT_NE(coin->transform()->Find("Glow"), nullptr);
  EXPECT_FALSE(coin->activeInHierarchy());

  // The part after the slash picks an object inside the template. Coin is loaded by now, so the
  // answer must be the Glow of that same Coin, not of a second one.
  auto inside = Pick("glow", R"({"later": "template:Coin/Glow"})", error);
  ASSERT_NE(inside, nullptr) << error;
  EXPECT_EQ(inside->later.Load(), coin->transform()->Find("Glow")->gameObject());

  auto none = Pick("none", R"({"later": null})", error);
  ASSERT_NE(none, nullptr) << error;
  EXPECT_FALSE(none->later);
  EXPECT_EQ(none->later.Load(&error), nullptr);
}

// Through `now` a bad template refuses the whole asset; through `later` the asset loads and the
// failure waits for Load. The two messages may differ only in the file and field at the front.
TEST_F(TemplateRefTest, ATemplateThatFailsToReadIsReportedAtUseInTheWordsOfAnEagerRead) {
  WriteAsset("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Spinner", "speed": "fast"}]})");
  struct Case {
    const char* name;
    const char* reference;
  };
  int file = 0;
  // Neither fault shows without opening a template file: Broken.json exists but has a string as
  // its speed, and Coin.json exists but has no Nope.
  for (const Case& c : {Case{"broken", "template:Broken"}, Case{"no object inside", "template:Coin/Nope"}}) {
    SCOPED_TRACE(c.name);
    // The second name is initialized after the first, so the increment comes last and both share a
    // number: eager0 with lazy0, then eager1 with lazy1.
    const std::string eager = "eager" + std::to_string(file), lazy = "lazy" + std::to_string(file++);
    std::string eagerError, lazyError;
    EXPECT_EQ(Pick(eager, std::string(R"({"now": ")") + c.reference + "\"}", eagerError), nullptr);
    auto pick = Pick(lazy, std::string(R"({"later": ")") + c.reference + "\"}", lazyError);
    ASSERT_NE(pick, nullptr) << lazyError;
    EXPECT_EQ(pick->later.Load(&lazyError), nullptr);

    const std::string eagerPlace = "data/" + eager + ".json: LevelPick.now: ";
    const std::string lazyPlace = "data/" + lazy + ".json: LevelPick.later: ";
    // This has to end the test on failure, because substr below throws if the message is shorter
    // than the place cut from it.
    ASSERT_TRUE(eagerError.starts_with(eagerPlace)) << eagerError;
    EXPECT_EQ(lazyError, lazyPlace + eagerError.substr(eagerPlace.size()));
  }
  // The loop only compares two messages with each other; this part pins the words themselves.
  std::string error;
  auto pick = Pick("broken", R"({"later": "template:Broken"})", error);
  ASSERT_NE(pick, nullptr) << error;
  EXPECT_EQ(pick->later.Load(&error), nullptr);
  EXPECT_EQ(error,
            "data/broken.json: LevelPick.later: in template \"Broken\": templates/Broken.json: /Broken: Spinner.speed: "
            "expected a number, got string");
  WriteAsset("templates/Broken.json", R"({"name": "Broken"})");
  EXPECT_NE(pick->later.Load(&error), nullptr) << "a failed read is not kept; the mended file loads";
}

// These faults show from the reference's text or the absence of its file, so `later` refuses the
// asset as early as `now` does.
TEST_F(TemplateRefTest, WhatCanBeToldWithoutReadingTheTemplateIsRefusedWithTheAssetAsAnEagerReadRefusesIt) {
  struct Case {
    const char* name;
    // Pasted into the JSON as it stands, so strings carry their own quotes and the last case can
    // add a second member after the field.
    const char* value;  // the field's JSON value
    const char* error;  // after "data/<file>.json: "
  };
  const Case cases[] = {
      {"missing file", R"("template:Ghost")", "LevelPick.%: missing template \"Ghost\" (templates/Ghost.json not found)"},
      {"missing file of an object inside", R"("template:Ghost/Eye")",
       "LevelPick.%: missing template \"Ghost\" (templates/Ghost.json not found)"},
      {"leaves the assets folder", R"("template:../x")",
       "LevelPick.%: no template: the asset name \"..\" has a \"..\" part; names stay inside the assets folder"},
      {"not a template", R"("/Root")", "LevelPick.%: a data asset can only name templates, as in \"template:Name\""},
      {"a component", R"("template:Coin:Spinner")",
       "LevelPick.%: \"template:Coin:Spinner\" names a component where an object is expected"},
      {"not a string", "3", "LevelPick.%: expected a path such as \"/Root/Child\" or null, got number"},
      {"another fault read first", R"("template:Ghost", "name": 3)", "LevelPick.name: expected a string, got number"},
  };
  int file = 0;
  for (const Case& c : cases) {
    for (const std::string field : {"now", "later"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + field);
      const std::string name = "bad" + std::to_string(file++);
      std::string error;
      EXPECT_EQ(Pick(name, "{\"" + field + "\": " + c.value + "}", error), nullptr);
      std::string expected = std::string("data/") + name + ".json: " + c.error;
      // The first case gives "LevelPick.now" in bad0.json and "LevelPick.later" in bad1.json. The
      // last case has no '%', because the fault in `name` is the one reported even though the
      // missing template stands before it in the JSON.
      if (std::size_t at = expected.find('%'); at != std::string::npos) expected.replace(at, 1, field);
      EXPECT_EQ(error, expected);
    }
  }
}

}  // namespace
}  // namespace engine::testing
