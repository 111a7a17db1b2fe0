#include "engine/scene/RefRemapScope.h"

namespace engine {

RefRemapScope::RefRemapScope() : previous_(current_) { current_ = this; }
RefRemapScope::~RefRemapScope() { current_ = previous_; }

void RefRemapScope::Apply() {
  for (ObjectHandle* ref : refs_) {
    auto it = map_.find(ref->index);
    if (it != map_.end() && it->second.original == *ref) *ref = it->second.copy;
  }
  refs_.clear();
}

}  // namespace engine
