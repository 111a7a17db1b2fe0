#include "engine/scene/RefRemapScope.h"

#include <algorithm>

namespace engine {

RefRemapScope::RefRemapScope() : previous_(current_) { current_ = this; }
RefRemapScope::~RefRemapScope() { current_ = previous_; }

// A reference assigned twice was noted twice: every note of it goes.
void RefRemapScope::Forget(ObjectHandle* ref) { std::erase(refs_, ref); }

void RefRemapScope::Apply() {
  const auto byIndex = [](const Pair& a, const Pair& b) { return a.original.index < b.original.index; };
  std::sort(map_.begin(), map_.end(), byIndex);
  for (ObjectHandle* ref : refs_) {
    const auto it = std::lower_bound(map_.begin(), map_.end(), Pair{*ref, {}}, byIndex);
    if (it != map_.end() && it->original == *ref) *ref = it->copy;
  }
  refs_.clear();
}

}  // namespace engine
