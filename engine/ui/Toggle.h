// Toggle: an on/off switch flipped by a click; every change calls onValueChanged and shows its
// check graphic only while on.
#pragma once

#include "engine/assets/BoundCall.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Toggle : public Behaviour, public IPointerClickHandler {
 public:
  bool interactable = true;
  /// Shown while on, hidden while off; may be empty.
  Ref<Graphic> graphic;
  CallList onValueChanged;

  bool isOn() const { return isOn_; }
  /// Changing the value calls onValueChanged; setting the same value does nothing.
  void SetIsOn(bool on);
  /// Sets the value quietly, as a scene file does when it loads.
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() { ShowGraphic(); }
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
