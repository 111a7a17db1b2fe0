/*
 * Folds the row of sub-buttons by handing each one's Configbtn a grow or shrink flag; the
 * animation itself runs there.
 */
#include "game/ui/ConfigButton.h"

#include "game/ui/Configbtn.h"

void ConfigButton::ToggleConfig() {
  if (open) {
    CloseConfig();
  } else {
    OpenConfig();
  }
}

void ConfigButton::OpenConfig() {
  open = true;
  for (const auto& button : buttons) {
    if (!button) continue;
    button->SetActive(true);
    if (Configbtn* animation = button->GetComponent<Configbtn>()) {
      animation->grow = true;
      animation->shrink = false;
    }
  }
}

void ConfigButton::CloseConfig() {
  open = false;
  for (const auto& button : buttons) {
    if (!button) continue;
    if (Configbtn* animation = button->GetComponent<Configbtn>()) {
      animation->shrink = true;
      // Configbtn tests grow first, so a flag left set would hold off the shrinking.
      animation->grow = false;
    }
  }
}
