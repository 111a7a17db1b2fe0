// ConfigButton: the settings button. Folds its row of sub-buttons out and in by setting the
// grow and shrink flags of their Configbtn; each sub-button animates and hides itself.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ConfigPanel.h"

class ConfigButton : public ConfigPanel {
 public:
  /// The fold-out buttons, each carrying a Configbtn.
  std::vector<engine::Ref<engine::GameObject>> buttons;

  void ToggleConfig();
  void OpenConfig();
  /// Starts shrinking every sub-button; they deactivate themselves once closed.
  void CloseConfig() override;

 private:
  bool open = false;
};
