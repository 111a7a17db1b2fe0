#include "platform/web/WebAudioOutput.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// Each frame's mix is an AudioBuffer scheduled end to end with the last one, a little ahead of
// the context's clock. After a stall (a hidden tab, a slow frame) the queue starts again
// 50 ms ahead rather than piling up late sound; more than 150 ms queued is dropped, as on the desktop.
EM_JS(void, WebAudioOpen, (int sampleRate), {
  const audio = {context: null, rate: sampleRate, next: 0};
  Module.vellmarkAudio = audio;
  const start = () => {
    if (!audio.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio.context = new Context();
    }
    if (audio.context.state !== "running") audio.context.resume();
  };
  audio.start = start;
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.addEventListener(type, start, {capture: true});
});

EM_JS(void, WebAudioClose, (), {
  const audio = Module.vellmarkAudio;
  if (!audio) return;
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"])
    window.removeEventListener(type, audio.start, {capture: true});
  if (audio.context) audio.context.close();
  Module.vellmarkAudio = null;
});

EM_JS(void, WebAudioQueue, (const float* samples, int frames), {
  const audio = Module.vellmarkAudio;
  if (!audio || !audio.context || audio.context.state !== "running" || frames <= 0) return;
  const context = audio.context;
  const buffer = context.createBuffer(2, frames, audio.rate);
  const left = buffer.getChannelData(0);
  const right = buffer.getChannelData(1);
  const first = samples >> 2;
  for (let i = 0; i < frames; ++i) {
    left[i] = HEAPF32[first + 2 * i];
    right[i] = HEAPF32[first + 2 * i + 1];
  }
  const now = context.currentTime;
  if (audio.next < now + 0.01) audio.next = now + 0.05;
  if (audio.next > now + 0.15) return;
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start(audio.next);
  audio.next += frames / audio.rate;
});

EM_JS(int, WebAudioPlaying, (), {
  const audio = Module.vellmarkAudio;
  return audio && audio.context && audio.context.state === "running" ? 1 : 0;
});

namespace platform::web {

WebAudioOutput::WebAudioOutput(int sampleRate) { WebAudioOpen(sampleRate); }

WebAudioOutput::~WebAudioOutput() { WebAudioClose(); }

void WebAudioOutput::Queue(std::span<const float> stereo) {
  WebAudioQueue(stereo.data(), static_cast<int>(stereo.size() / 2));
}

bool WebAudioOutput::playing() const { return WebAudioPlaying() != 0; }

}  // namespace platform::web
