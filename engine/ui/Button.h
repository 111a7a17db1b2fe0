// Button: calls its onClick list (operations bound in the scene file by component and name)
// when a pointer is pressed and lifted over it while it is interactable.
#pragma once

#include "engine/assets/BoundCall.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Behaviour, public IPointerClickHandler {
 public:
  bool interactable = true;
  CallList onClick;

  /// What a click does: the onClick calls in order, when interactable and enabled.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
