/*
 * Opens and closes a settings panel with two sub-buttons and follows their scale frame by frame,
 * then checks the sound button's icons against the volume. The panel's calls set grow or shrink
 * flags on its buttons, and each active button then moves its own ratio by 0.2 a frame. An
 * inactive button runs no frames, so its flag and ratio stay as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/ConfigButton.h"
#include "game/ui/Configbtn.h"
#include "game/ui/SoundButton.h"
#include "tests/support/TestWorld.h"

namespace {

class SettingsPanelTest : public engine::testing::WorldTest {
 protected:
  // Must be declared before the two buttons: members are initialised in order, and SubButton adds
  // to this panel's list.
  ConfigButton* panel = engine::GameObject::Create("Settings")->AddComponent<ConfigButton>();
  Configbtn* vibration = SubButton("Vibration");
  Configbtn* sound = SubButton("Sound");

  Configbtn* SubButton(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    panel->buttons.push_back(go);
    return go->AddComponent<Configbtn>();
  }

  static float Scale(const Configbtn* button) { return button->transform()->localScale().x; }

  /// The scale after each of `frames` frames.
  std::vector<float> ScalesOver(const Configbtn* button, int frames) {
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
      Tick();
      scales.push_back(Scale(button));
    }
    return scales;
  }
};

// One full close and reopen. The ratio goes 1, 0.8, 0.6, 0.4, 0.2, and the fifth frame reaches 0
// and hides the button.
TEST_F(SettingsPanelTest, ClosingShrinksAndHidesThenReopeningGrowsInFiveFrames) {
  Tick();
  EXPECT_EQ(Scale(vibration), 1.0f) << "the first showing is at full size: the ratio starts at 1";

  panel->CloseConfig();
  const std::vector<float> closing = ScalesOver(vibration, 4);
  for (std::size_t i = 0; i < closing.size(); ++i) EXPECT_NEAR(closing[i], 0.8f - 0.2f * i, 1e-5f) << "frame " << i;
  EXPECT_TRUE(vibration->gameObject()->activeSelf());
  Tick();
  EXPECT_NEAR(vibration->currentRatio, 0.0f, 1e-6f) << "float steps of 0.2 land a hair above 0";
  EXPECT_FALSE(vibration->gameObject()->activeSelf()) << "hidden in the frame the ratio reaches 0";
  EXPECT_FALSE(vibration->shrink);

  panel->OpenConfig();
  EXPECT_TRUE(vibration->gameObject()->activeSelf());
  // Read before any frame has run, so the opening itself must apply the zero scale; otherwise the
  // button would flash at its old size.
  EXPECT_EQ(Scale(vibration), 0.0f) << "a second opening starts from nothing";
  const std::vector<float> opening = ScalesOver(vibration, 5);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(opening[i], 0.2f * (i + 1), 1e-5f) << "frame " << i;
  EXPECT_EQ(opening[4], 1.0f) << "the last step lands on the bound exactly";
  EXPECT_FALSE(vibration->grow);
  // Further frames must not push the scale past 1 once growing has ended.
  EXPECT_EQ(ScalesOver(vibration, 2), (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(SettingsPanelTest, ClosingANeverOpenedPanelHidesOnlyTheActiveButtons) {
  sound->gameObject()->SetActive(false);
  Tick();
  panel->CloseConfig();
  // Five steps of 0.2 take an active button from 1 to 0.
  Tick(5);
  EXPECT_FALSE(vibration->gameObject()->activeSelf());
  EXPECT_FALSE(sound->gameObject()->activeSelf());
  EXPECT_EQ(sound->currentRatio, 1.0f) << "an inactive button runs no frames";
  EXPECT_TRUE(sound->shrink) << "it keeps the flag until it next runs";

  // The two buttons now differ: vibration shrank to 0 and grows from there, while sound never left
  // ratio 1.
  panel->OpenConfig();
  Tick();
  EXPECT_EQ(Scale(sound), 1.0f) << "its first opening shows it whole at once";
  EXPECT_NEAR(Scale(vibration), 0.2f, 1e-6f);
}

// The first toggle opens, and each toggle must clear the opposite flag, or a button would be told
// to grow and shrink at once.
TEST_F(SettingsPanelTest, ToggleAlternatesOpeningAndClosing) {
  Tick();
  panel->ToggleConfig();  // opens
  EXPECT_TRUE(vibration->grow);
  EXPECT_FALSE(vibration->shrink);
  panel->ToggleConfig();  // closes
  EXPECT_FALSE(vibration->grow);
  EXPECT_TRUE(vibration->shrink);
  panel->ToggleConfig();
  EXPECT_TRUE(vibration->grow);
}

// The icons expected for a volume; at 0.5, neither full nor muted, both are off.
struct IconCase {
  float volume;
  bool onIcon, offIcon;
};

TEST_F(SettingsPanelTest, SoundIconsFollowTheVolumeAndSwapOnPress) {
  for (IconCase c : {IconCase{1.0f, true, false}, IconCase{0.0f, false, true}, IconCase{0.5f, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume);
    engine::AudioListener::SetVolume(c.volume);
    engine::GameObject* button = engine::GameObject::Create("SoundButton");
    // Kept inactive until both icons are set, because the icons are chosen on activation from the
    // volume set above.
    button->SetActive(false);
    auto* icons = button->AddComponent<SoundButton>();
    icons->activeObject = engine::GameObject::Create("On");
    icons->disableObject = engine::GameObject::Create("Off");
    button->SetActive(true);
    EXPECT_EQ(icons->activeObject->activeSelf(), c.onIcon);
    EXPECT_EQ(icons->disableObject->activeSelf(), c.offIcon);
    // Each icon flips its own state, so at volume 0.5 a press turns both on.
    icons->ToggleButton();
    EXPECT_EQ(icons->activeObject->activeSelf(), !c.onIcon);
    EXPECT_EQ(icons->disableObject->activeSelf(), !c.offIcon);
  }
}

}  // namespace
