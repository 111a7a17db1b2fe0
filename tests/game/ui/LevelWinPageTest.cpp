/*
 * Shows and hides a win page by switching its screen object on and off, and reads back what it
 * wrote to its images, highlights and caption. The fixture wires the page while the screen is
 * inactive, then each case sets the profile's level and activates the screen. No frame is run in
 * between, so the page has to fill itself in during activation.
 */
#include "game/ui/LevelWinPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

// One row of expectations; the level is the one about to be played, not the one just won.
struct WinPageCase {
  int nextLevel;
  std::vector<float> fills;
  std::vector<bool> highlights;
  std::string current, next;
};

class LevelWinPageTest : public engine::testing::WorldTest {
 protected:
  // These initialisers can create objects because the base fixture is constructed before them.
  Player* player = engine::GameObject::Create("Profile")->AddComponent<Player>();
  engine::GameObject* screen = engine::GameObject::Create("LevelWin");
  LevelWinPage* page = nullptr;

  void SetUp() override {
    screen->SetActive(false);
    page = screen->AddComponent<LevelWinPage>();
    page->player = player;
    page->levelText = engine::GameObject::Create("Caption")->AddComponent<engine::Text>();
    // The sprites are named by index, so a check on the name tells which picture was chosen.
    for (int i = 0; i < 5; ++i) page->levelImages.push_back(std::make_shared<engine::Sprite>("stage" + std::to_string(i), 1, 1));
    page->currentLevelImage = engine::GameObject::Create("Current")->AddComponent<engine::SpriteRenderer>();
    page->nextLevelImage = engine::GameObject::Create("Next")->AddComponent<engine::SpriteRenderer>();
    page->currentLevelImage->gameObject()->SetActive(false);
    page->nextLevelImage->gameObject()->SetActive(false);
    // Four segments and four highlights, one for each level of a stage.
    for (int i = 0; i < 4; ++i) {
      page->fillImages.push_back(engine::GameObject::Create("Segment")->AddComponent<engine::Image>());
      page->particles.push_back(engine::GameObject::Create("Highlight"));
    }
  }

  std::vector<float> Fills() const {
    std::vector<float> fills;
    for (const auto& image : page->fillImages) fills.push_back(image->fillAmount);
    return fills;
  }
  std::vector<bool> Highlights() const {
    std::vector<bool> shown;
    for (const auto& particle : page->particles) shown.push_back(particle->activeSelf());
    return shown;
  }
};

// Segments before the next level are full and its own is highlighted, at index (level - 1) % 4:
// level 2 fills one and lights index 1, level 4 fills three and lights index 3, level 5 starts
// again with none filled and index 0 lit.
TEST_F(LevelWinPageTest, SegmentsAndStagePicturesDescribeTheNextLevel) {
  for (const WinPageCase& c : {
           WinPageCase{2, {1, 0, 0, 0}, {false, true, false, false}, "stage0", "stage1"},
           WinPageCase{4, {1, 1, 1, 0}, {false, false, false, true}, "stage0", "stage1"},
           WinPageCase{5, {0, 0, 0, 0}, {true, false, false, false}, "stage1", "stage2"},
           WinPageCase{13, {0, 0, 0, 0}, {true, false, false, false}, "stage4", "stage0"},  // stage 4 wraps
       }) {
    SCOPED_TRACE(::testing::Message() << "next level " << c.nextLevel);
    // No case expects 0.5 or all highlights on, so a segment or highlight the page fails to write
    // cannot pass on an old value.
    for (const auto& image : page->fillImages) image->fillAmount = 0.5f;
    for (const auto& particle : page->particles) particle->SetActive(true);
    player->level = c.nextLevel;
    screen->SetActive(true);
    EXPECT_EQ(Fills(), c.fills);
    EXPECT_EQ(Highlights(), c.highlights);
    EXPECT_EQ(page->currentLevelImage->sprite->name(), c.current);
    EXPECT_EQ(page->nextLevelImage->sprite->name(), c.next);
    EXPECT_EQ(page->levelText->text, "Level " + std::to_string(c.nextLevel));
    EXPECT_TRUE(page->currentLevelImage->gameObject()->activeSelf()) << "the pictures show with the page";
    EXPECT_TRUE(page->nextLevelImage->gameObject()->activeSelf());
    // Also needed for the next case, whose activation would otherwise change nothing.
    screen->SetActive(false);
    EXPECT_FALSE(page->currentLevelImage->gameObject()->activeSelf()) << "and leave with it";
    EXPECT_FALSE(page->nextLevelImage->gameObject()->activeSelf());
  }
}

// With two pictures left, the stages tried here all give the last picture followed by the first.
// SetImages is called directly, so no profile level is involved.
TEST_F(LevelWinPageTest, StagesBeyondThePicturesWrapToTheFirst) {
  page->levelImages.resize(2);
  for (int stage : {0, 2, 3}) {
    SCOPED_TRACE(stage);
    page->SetImages(stage);
    EXPECT_EQ(page->currentLevelImage->sprite->name(), "stage1");
    EXPECT_EQ(page->nextLevelImage->sprite->name(), "stage0");
  }
}

}  // namespace
