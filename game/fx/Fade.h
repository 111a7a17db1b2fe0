// Fade: fades the UI image on its object and a set of labels in or out, in white.
#pragma once

#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Fade : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Text>> textToFade;  // may be empty
  float speed = 2.0f;                                 // opacity per second

  void Awake();
  /// Everything starts invisible.
  void OnEnable();
  /// Fading out ends with the object deactivated.
  engine::Routine FadeCoro(bool fadeIn);
  /// Starts FadeCoro: the form scene events bind to.
  void StartFade(bool fadeIn);
  /// Makes the image opaque; the labels are left as they are.
  void DisableCoro();

 private:
  void Show(float alpha) const;

  engine::Ref<engine::Image> imgFade;
};
