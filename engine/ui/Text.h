// Text: a UI label: the string, its size in panel units, colour and alignment in its rectangle.
// The backend lays out and draws the glyphs.
#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let presses through to the button beneath
  Text(const Text&) = default;

  std::string text;
  /// Line height in panel units.
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
