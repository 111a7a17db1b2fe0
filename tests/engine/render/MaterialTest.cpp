#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

TEST(ShaderFind, BuiltInNamesResolveToThemselves) {
  for (const char* name : {"Diffuse", "Unlit/Color", "Sprites/Default", "Wireframe", "Skybox/Gradient"}) {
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
  const std::string b = "Test/NoSuchShaderB" + std::to_string(run++);
  LogCapture log;
  EXPECT_EQ(Shader::Find(a)->name(), "Diffuse");
  EXPECT_EQ(Shader::Find(a)->name(), "Diffuse");
  EXPECT_EQ(Shader::Find(b)->name(), "Diffuse");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Count("\"" + a + "\""), 1);
  EXPECT_EQ(log.Count("\"" + b + "\""), 1);
}

TEST(MaterialDefaults, WhiteAndDiffuseWithoutAShader) {
  const Material material;
  EXPECT_EQ(material.shader->name(), "Diffuse");
  EXPECT_EQ(material.color, Color::white());
}

}  // namespace
}  // namespace engine
