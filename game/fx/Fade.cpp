/*
 * Drives the image and the labels through one shared opacity: OnEnable sets it to 0, and StartFade
 * runs FadeCoro, which changes it by speed times the frame time and finishes on the exact end
 * value.
 */
#include "game/fx/Fade.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

void Fade::Awake() { imgFade = GetComponent<engine::Image>(); }

void Fade::OnEnable() { Show(0.0f); }

void Fade::Show(float alpha) const {
  const engine::Color white(1, 1, 1, alpha);
  if (imgFade) imgFade->color = white;
  for (const engine::Ref<engine::Text>& label : textToFade)
    if (label) label->color = white;
}

engine::Routine Fade::FadeCoro(bool fadeIn) {
  if (fadeIn) {
    float i = 0.0f;
    Show(i);
    for (;;) {
      co_await engine::NextFrame{};
      i += speed * engine::Time::deltaTime();
      // At speed 2 and 0.15 s frames i goes 0.3, 0.6, 0.9, 1.2; the last is dropped and 1 is shown
      // instead.
      if (i > 1.0f) break;
      Show(i);
    }
    Show(1.0f);
  } else {
    float i = 1.0f;
    Show(i);
    for (;;) {
      co_await engine::NextFrame{};
      i -= speed * engine::Time::deltaTime();
      if (i < 0.0f) break;
      Show(i);
    }
    Show(0.0f);
    gameObject()->SetActive(false);
  }
}

void Fade::StartFade(bool fadeIn) { StartCoroutine(FadeCoro(fadeIn)); }

void Fade::DisableCoro() {
  if (imgFade) imgFade->color = engine::Color::white();
}
