// SDL's event queue into the game: a click on the demo button reaches its bound operation and
// starts the sound; Esc pauses the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "tests/platform/WindowFixture.h"

namespace platform::testing {
namespace {

using engine::Vector2;

class WindowInputTest : public WindowTest {
 protected:
  void PushKey(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(app->window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  static float Loudest(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
  }
};

TEST_F(WindowInputTest, ClickOnTheButtonPlaysItsSound) {
  // Pressed and lifted in separate frames, and both within one frame: SDL may deliver either.
  for (bool sameFrame : {false, true}) {
    SCOPED_TRACE(sameFrame ? "down and up in one frame" : "down and up in two frames");
    app->Step();
    const int clicksBefore = demo.soundBoard->clicks;
    demo.soundBoard->click->Stop();
    const SDL_Point centre = WindowPoint(demo.button->GetComponent<engine::RectTransform>()->ScreenRect().center());
    PushMouse(SDL_MOUSEMOTION, centre);
    PushMouse(SDL_MOUSEBUTTONDOWN, centre);
    if (!sameFrame) app->Step();
    PushMouse(SDL_MOUSEBUTTONUP, centre);
    // The click lands in the frame that sees the release; the sound starts in the same frame.
    app->Step();
    if (sameFrame) app->Step();
    EXPECT_EQ(demo.soundBoard->clicks, clicksBefore + 1);
    ASSERT_TRUE(demo.soundBoard->click->clip) << "assets/sounds/click.wav did not load";
    EXPECT_TRUE(demo.soundBoard->click->isPlaying());
    EXPECT_GT(Loudest(world->System<engine::AudioSystem>().output()), 0.01f);
    app->Step();
    EXPECT_EQ(demo.soundBoard->clicks, clicksBefore + 1);
  }
}

TEST_F(WindowInputTest, ClickBesideTheButtonDoesNothing) {
  app->Step();
  const engine::Rect rect = demo.button->GetComponent<engine::RectTransform>()->ScreenRect();
  const SDL_Point beside = WindowPoint({rect.max.x + 20.0f, rect.center().y});
  PushMouse(SDL_MOUSEMOTION, beside);
  PushMouse(SDL_MOUSEBUTTONDOWN, beside);
  app->Step();
  PushMouse(SDL_MOUSEBUTTONUP, beside);
  app->Step();
  EXPECT_EQ(demo.soundBoard->clicks, 0);
  EXPECT_FALSE(demo.soundBoard->click->isPlaying());
}

TEST_F(WindowInputTest, EscapePausesAndResumesTheWorld) {
  app->Step();
  const int frames = world->clock().frameCount;
  PushKey(SDL_SCANCODE_ESCAPE);
  app->Step();
  app->Step();
  EXPECT_TRUE(app->paused());
  EXPECT_EQ(world->clock().frameCount, frames);
  PushKey(SDL_SCANCODE_ESCAPE);
  app->Step();
  EXPECT_FALSE(app->paused());
  EXPECT_EQ(world->clock().frameCount, frames + 1);
}

}  // namespace
}  // namespace platform::testing
