/*
 * Enters the screen components in the type registry, giving text names to the members that data
 * sets and to the methods that can be invoked by name. Private run-time state stays out and keeps
 * its initial value until the component changes it.
 */
#include "game/ui/GameUiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/ConfigButton.h"
#include "game/ui/Configbtn.h"
#include "game/ui/LevelLabels.h"
#include "game/ui/LevelWinPage.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundButton.h"
#include "game/ui/TapToPlay.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UpdateProgressBar.h"
#include "game/ui/Video.h"

void RegisterGameUiTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // The open flag is not listed, so a loaded button starts closed and its first toggle opens the
  // row.
  registry.Register<ConfigButton>("ConfigButton")
      .Field("buttons", &ConfigButton::buttons)
      .Operation("ToggleConfig", &ConfigButton::ToggleConfig)
      .Operation("OpenConfig", &ConfigButton::OpenConfig)
      .Operation("CloseConfig", &ConfigButton::CloseConfig);
  // currentRatio, grow and shrink are settings and live state at once: OnEnable forces grow to
  // true whatever was stored, while a stored currentRatio sets the size at which the first opening
  // begins.
  registry.Register<Configbtn>("Configbtn")
      .Field("approachSpeed", &Configbtn::approachSpeed)
      .Field("growthBound", &Configbtn::growthBound)
      .Field("shrinkBound", &Configbtn::shrinkBound)
      .Field("currentRatio", &Configbtn::currentRatio)
      .Field("grow", &Configbtn::grow)
      .Field("shrink", &Configbtn::shrink)
      .Field("delay", &Configbtn::delay);
  registry.Register<SoundButton>("SoundButton")
      .Field("activeObject", &SoundButton::activeObject)
      .Field("disableObject", &SoundButton::disableObject)
      .Operation("ToggleButton", &SoundButton::ToggleButton);

  // Nothing to set: the component fetches its GameManager in Start.
  registry.Register<TapToPlay>("TapToPlay");
  registry.Register<UpdateProgressBar>("UpdateProgressBar").Field("progressFillbar", &UpdateProgressBar::progressFillbar);
  registry.Register<LevelLabels>("LevelLabels")
      .Field("caption", &LevelLabels::caption)
      .Field("currentLevel", &LevelLabels::currentLevel)
      .Field("nextLevel", &LevelLabels::nextLevel);
  // fillImages and particles are matched by index, so entry 2 of both must belong to the third
  // segment.
  registry.Register<LevelWinPage>("LevelWinPage")
      .Field("levelText", &LevelWinPage::levelText)
      .Field("levelImages", &LevelWinPage::levelImages)
      .Field("currentLevelImage", &LevelWinPage::currentLevelImage)
      .Field("nextLevelImage", &LevelWinPage::nextLevelImage)
      .Field("fillImages", &LevelWinPage::fillImages)
      .Field("particles", &LevelWinPage::particles)
      .Field("player", &LevelWinPage::player);
  registry.Register<Video>("Video").Field("rate", &Video::rate).Field("hide", &Video::hide);

  registry.Register<SceneLoader>("SceneLoader")
      .Field("parent", &SceneLoader::parent)
      .Field("game", &SceneLoader::game)
      .Field("loadingBar", &SceneLoader::loadingBar);
  // Start overwrites player with the result of its own search, so a stored reference does not
  // last.
  registry.Register<Tutorial>("Tutorial")
      .Field("playerLayer", &Tutorial::playerLayer)
      .Field("player", &Tutorial::player)
      .Field("hintText", &Tutorial::hintText)
      .Field("releaseHint", &Tutorial::releaseHint)
      .Field("meta", &Tutorial::meta)
      .Field("extended", &Tutorial::extended)
      .Field("coll", &Tutorial::coll);
}
