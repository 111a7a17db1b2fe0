/*
 * Checks shader lookup by name, the defaults of a new Material, and the decoding of material text.
 * Lookups and decoding report problems in different ways: Shader::Find logs a warning and returns
 * a fallback, while DecodeMaterial gives its reason in an error string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

TEST(ShaderFind, BuiltInNamesResolveToThemselves) {
  for (const char* name : {"Diffuse", "Unlit/Color", "Sprites/Default", "Wireframe", "Skybox/Gradient"}) {
    // A new capture for each name, so a warning is traced to the name that caused it.
    LogCapture log;
    const Shader* shader = Shader::Find(name);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->name(), name);
    EXPECT_EQ(Shader::Find(name), shader) << "one shader object per name";
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(ShaderFind, UnknownNameFallsBackToDiffuseWarningOncePerName) {
  // The names are warned about once per process: every run of the test asks for new ones.
  static int run = 0;
  const std::string a = "Test/NoSuchShaderA" + std::to_string(run);
  // The increment comes on the second name, so both share one number: the first run asks for A0
  // and B0, a repeated run for A1 and B1.
  const std::string b = "Test/NoSuchShaderB" + std::to_string(run++);
  LogCapture log;
  EXPECT_EQ(Shader::Find(a)->name(), "Diffuse");
  EXPECT_EQ(Shader::Find(a)->name(), "Diffuse");
  EXPECT_EQ(Shader::Find(b)->name(), "Diffuse");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  // The quotes make the whole name match; without them a name ending in 1 would also be found in
  // one ending in 10.
  EXPECT_EQ(log.Count("\"" + a + "\""), 1);
  EXPECT_EQ(log.Count("\"" + b + "\""), 1);
}

TEST(MaterialDefaults, WhiteAndDiffuseWithoutAShader) {
  const Material material;
  EXPECT_EQ(material.shader->name(), "Diffuse");
  EXPECT_EQ(material.color, Color::white());
}

TEST(MaterialFile, OutlineFollowsTheShaderUnlessTheFileSaysOtherwise) {
  struct Case {
    const char* text;
    bool outline;
  };
  // Keys come in any order: "outline" sorts before "shader" and must still win.
  const Case cases[] = {
      {R"({"shader": "Diffuse"})", true},
      {R"({"shader": "Unlit/Color"})", true},
      {R"({"shader": "Skybox/Gradient"})", false},
      {R"({"shader": "Particles/Additive"})", false},
      {R"({"shader": "Wireframe"})", false},
      {R"({"outline": false, "shader": "Diffuse"})", false},
      {R"({"outline": true, "shader": "Sprites/Default"})", true},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto material = DecodeMaterial(c.text, "m.json", error);
    ASSERT_NE(material, nullptr) << error;
    EXPECT_EQ(material->outline, c.outline) << c.text;
  }
  std::string error;
  const auto styled = DecodeMaterial(
      R"({"outlineColor": [1, 0, 0], "outlineWidth": 7.5, "castsBlobShadow": true, "receivesBlobShadows": true})",
      "m.json", error);
  ASSERT_NE(styled, nullptr) << error;
  // Three numbers are enough for a colour; alpha is then 1.
  EXPECT_EQ(styled->outlineColor, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(styled->outlineWidth, 7.5f);
  EXPECT_TRUE(styled->castsBlobShadow);
  EXPECT_TRUE(styled->receivesBlobShadows);
}

}  // namespace
}  // namespace engine
