/*
 * Turns key and stick readings into one axis value: the keys are smoothed over time, the stick is
 * not, and whichever has the larger magnitude is read, the keys on a tie.
 */
#include "engine/input/VirtualAxis.h"

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The stronger of the two inputs wins, so a resting stick does not mask the keys.
float Stronger(float a, float b) { return Mathf::Abs(b) > Mathf::Abs(a) ? b : a; }

}  // namespace

void VirtualAxis::Advance(float keys, float stick, float seconds) {
  keyRaw_ = Mathf::Clamp(keys, -1.0f, 1.0f);
  stick_ = Mathf::Abs(stick) < settings_.deadZone ? 0.0f : Mathf::Clamp(stick, -1.0f, 1.0f);
  // Negated so that NaN becomes 0 too.
  if (!(seconds > 0.0f)) seconds = 0.0f;

  if (keyRaw_ == 0.0f) {
    keyValue_ = Mathf::MoveTowards(keyValue_, 0.0f, settings_.gravity * seconds);
    return;
  }
  // With the defaults, 0.9 against an opposite key for 0.1 s gives -0.3, not 0.6.
  if (settings_.snap && keyValue_ != 0.0f && (keyValue_ > 0.0f) != (keyRaw_ > 0.0f)) keyValue_ = 0.0f;
  keyValue_ = Mathf::MoveTowards(keyValue_, keyRaw_, settings_.sensitivity * seconds);
}

void VirtualAxis::Reset() { keyValue_ = keyRaw_ = stick_ = 0.0f; }

float VirtualAxis::value() const { return Stronger(keyValue_, stick_); }

float VirtualAxis::raw() const { return Stronger(keyRaw_, stick_); }

}  // namespace engine
