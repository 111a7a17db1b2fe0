// The settings panel as the game controller sees it: something to fold in on every screen change.
// The controller sits below the screens, so the panel's button (ConfigButton) implements this.
#pragma once

#include "engine/scene/Component.h"

class ConfigPanel : public engine::Behaviour {
 public:
  virtual void CloseConfig() = 0;

 protected:
  ConfigPanel() = default;
  ConfigPanel(const ConfigPanel&) = default;
};
