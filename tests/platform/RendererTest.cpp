// The renderer's bookkeeping: meshes upload once and again only after they change; screenshots
// are real PNG files; no display means no window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "platform/Screenshot.h"
#include "tests/platform/WindowFixture.h"
#include "tests/support/TempFolder.h"

namespace platform::testing {
namespace {

using RendererTest = WindowTest;

TEST_F(RendererTest, MeshesUploadOnceAndAgainOnlyWhenChanged) {
  const MeshCache& cache = app->renderer().resources().meshes;
  app->Step();
  const auto uploads = cache.uploadCount();
  // Equal counts mean that each cached mesh went up exactly once in the first frame. The cache is
  // held by reference, so later reads see the current counters.
  EXPECT_EQ(uploads, cache.size());
  app->Step();
  app->Step();
  EXPECT_EQ(cache.uploadCount(), uploads);

  engine::Mesh* post = demo.nearPost->GetComponent<engine::MeshFilter>()->sharedMesh.get();
  std::vector<engine::Vector3> taller = post->vertices();
  for (auto& v : taller) v.y *= 1.5f;
  // The edit is made on a copy and handed back through SetVertices, the call by which the mesh
  // learns that it changed.
  post->SetVertices(std::move(taller));
  app->Step();
  EXPECT_EQ(cache.uploadCount(), uploads + 1);  // one shared mesh, every post shows the change
}

TEST_F(RendererTest, TextsAreLaidOutAgainOnlyWhenTheirStringChanges) {
  // A moving percentage would change its string and add layouts that this test does not expect.
  engine::Time::SetTimeScale(0.0f);  // the demo's percentage stands still
  const TextLayouts& texts = app->renderer().resources().texts;
  app->Step();
  const auto laidOut = texts.layoutCount();
  const auto shown = texts.size();
  ASSERT_GE(shown, 2u) << "the demo shows a label and UI texts";
  Frames(3);
  EXPECT_EQ(texts.layoutCount(), laidOut);

  engine::Text* text = world->FindObjectOfType<engine::Text>();
  ASSERT_TRUE(text);
  text->text += "!";
  text->fontSize *= 2;  // size and rectangle only place the glyphs
  app->Step();
  // The string and the font size both changed, yet only one layout is added; a size that also
  // forced a layout could hide here only if both were handled in the same pass.
  EXPECT_EQ(texts.layoutCount(), laidOut + 1);
  engine::Object::Destroy(text->gameObject());
  // Destruction takes effect at a frame's end, so a further frame is drawn before the count is
  // read.
  Frames(2);
  EXPECT_EQ(texts.size(), shown - 1) << "a destroyed text's layout is dropped";
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame) {
  const FrameImage frame = Frames(3);
  TempFolder folder;
  const std::string path = folder.File("frame.png");
  std::string error;
  ASSERT_TRUE(WritePng(frame, path, error)) << error;
  const auto read = engine::Sprite::LoadPng(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width(), frame.width);
  EXPECT_EQ(read->height(), frame.height);
  // The middle sample sits at a third of the height, so an upside-down image would be compared
  // with a different row. The tolerance of 0.001 is below one 8-bit step, 1/255 ≈ 0.004, so stored
  // values must match exactly.
  for (auto [x, y] : {std::pair{0, 0}, {frame.width / 2, frame.height / 3}, {frame.width - 1, frame.height - 1}}) {
    const engine::Color a = read->PixelAt(x, y), b = frame.At(x, y);
    EXPECT_NEAR(a.r, b.r, 1e-3f);
    EXPECT_NEAR(a.g, b.g, 1e-3f);
    EXPECT_NEAR(a.b, b.b, 1e-3f);
  }
  // A failed write must return false and name the path in the error text.
  EXPECT_FALSE(WritePng(frame, "/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST_F(RendererTest, AdditiveParticlesBrightenWhatIsBehindAndAlphaParticlesCoverIt) {
  // The blending alone: an outline passing the middle of the screen would darken what is behind.
  app->renderer().SetLook(false);
  const engine::Transform* eye = demo.camera->transform();
  engine::GameObject* puff = engine::GameObject::Create("Puff");
  // Three units along the view direction puts the puff at the screen's centre, the one pixel
  // sampled. Without speed or gravity, and with a lifetime of 100 s, it stays there for all the
  // frames.
  puff->transform()->SetPosition(eye->position() + eye->forward() * 3.0f);
  auto* system = puff->AddComponent<engine::ParticleSystem>();
  system->burstCount = 1;
  system->startSpeed = 0.0f;
  system->gravityModifier = 0.0f;
  system->startLifetime = 100.0f;
  system->startSize = system->endSize = 2.0f;
  system->startColor = system->endColor = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
  const engine::Vector2 centre(static_cast<float>(app->width()) / 2, static_cast<float>(app->height()) / 2);
  // The background is sampled first with the puff inactive, as the reference for both blend modes.
  puff->SetActive(false);
  const engine::Color behind = PixelAt(Frames(2), centre);
  puff->SetActive(true);
  system->Play();
  const engine::Color covered = PixelAt(Frames(1), centre);
  system->additive = true;
  const engine::Color lit = PixelAt(Frames(1), centre);
  for (auto channel : {&engine::Color::r, &engine::Color::g, &engine::Color::b}) {
    // With ordinary alpha blending, a channel of 0.5 becomes about 0.1 × 0.8 + 0.5 × 0.2 = 0.18.
    // Adding such a dark colour lifts a channel by 0.1 at most, hence the smaller margin on the
    // next line.
    EXPECT_LT(covered.*channel, behind.*channel - 0.1f);
    EXPECT_GT(lit.*channel, behind.*channel + 0.03f);
  }
}

TEST(DesktopAppTest, NoDisplayOpensNoWindow) {
  const char* saved = std::getenv("DISPLAY");
  // The text is copied before unsetenv, which may invalidate the pointer from getenv.
  const std::string display = saved ? saved : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  engine::World world;
  std::string why;
  EXPECT_FALSE(DesktopApp::Open(world, {}, why));
  EXPECT_NE(why.find("no display"), std::string::npos) << why;
  EXPECT_TRUE(world.headless);
  // The checks above are EXPECTs, which do not leave the function on failure, so DISPLAY is put
  // back for later tests either way.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace platform::testing
