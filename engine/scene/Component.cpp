#include "engine/scene/Component.h"

#include "engine/runtime/BlockPool.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

// Under AddressSanitizer components come from the heap, so a use after destruction is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VELLMARK_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLMARK_COMPONENT_POOL 0
#endif
#endif
#ifndef VELLMARK_COMPONENT_POOL
#define VELLMARK_COMPONENT_POOL 1
#endif

void* Component::operator new(std::size_t size) {
  return VELLMARK_COMPONENT_POOL ? BlockPool::Allocate(size) : ::operator new(size);
}
void Component::operator delete(void* block, std::size_t size) {
  if (VELLMARK_COMPONENT_POOL) {
    BlockPool::Free(block, size);
  } else {
    ::operator delete(block);
  }
}
// Over-aligned components are rare: they skip the pool.
void* Component::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
void Component::operator delete(void* block, std::size_t, std::align_val_t alignment) {
  ::operator delete(block, alignment);
}

Transform* Component::transform() const { return gameObject_->transform(); }
World* Component::world() const { return gameObject_->world(); }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

Coroutine Component::StartCoroutine(Routine routine) {
  if (dead_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("routine not started: \"" + gameObject_->name + "\" is inactive");
    return {};
  }
  startedRoutines_ = true;
  return world()->scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(Coroutine coroutine) { world()->scheduler().Stop(coroutine); }
void Component::StopAllCoroutines() { world()->scheduler().StopAll(this); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_) gameObject_->world()->SetEnabled(this, enabled);
}

}  // namespace engine
