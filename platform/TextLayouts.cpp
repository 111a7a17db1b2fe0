#include "platform/TextLayouts.h"

#include <iterator>

namespace platform {

const TextLayout& TextLayouts::Get(engine::ObjectHandle owner, std::string_view text, float alignX) {
  // The generation is part of the key, so a new object in a dead one's slot never sees its layout.
  const uint64_t key = static_cast<uint64_t>(owner.index) << 32 | owner.generation;
  auto [it, added] = entries_.try_emplace(key);
  Entry& e = it->second;
  e.used = true;
  if (added || e.text != text || e.alignX != alignX) {
    e.text.assign(text);
    e.alignX = alignX;
    font_.Layout(text, alignX, e.layout);
    ++layoutCount_;
  }
  return e.layout;
}

void TextLayouts::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
      continue;
    }
    it->second.used = false;
    ++it;
  }
}

}  // namespace platform
