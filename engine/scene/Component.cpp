/*
 * Answers a component's questions through its GameObject and hands its routines to the world's
 * scheduler, keyed by the component itself. Nearly everything here reads gameObject_ unchecked, so
 * the component must be attached first.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

void* Component::operator new(std::size_t size) { return RecycledStorage::Take(size); }
void Component::operator delete(void* block, std::size_t size) { RecycledStorage::Give(block, size); }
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
  // Set before Start, because the routine runs up to its first wait inside that call and a
  // teardown it triggers must already see the flag.
  startedRoutines_ = true;
  return world()->scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(Coroutine coroutine) { world()->scheduler().Stop(coroutine); }
void Component::StopAllCoroutines() { world()->scheduler().StopAll(this); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a GameObject yet, only the flag is stored; once attached, the world is told after the
  // flag has changed.
  if (gameObject_) gameObject_->world()->SetEnabled(this, enabled);
}

}  // namespace engine
