/*
 * Registers each Object, copies included, for a handle of its own and releases it on destruction.
 * The static lifetime calls go to the current World and do nothing without one or on a null
 * object.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

namespace engine {

Object::Object() : handle_(ObjectRegistry::Register(this)) {}
Object::Object(const Object& other) : name(other.name), handle_(ObjectRegistry::Register(this)) {}
Object::~Object() { ObjectRegistry::Unregister(handle_); }

void Object::Destroy(Object* object, float delaySeconds) {
  if (World* w = World::Current(); w && object) w->Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (World* w = World::Current(); w && object) w->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (World* w = World::Current(); w && object) w->DontDestroyOnLoad(object);
}

}  // namespace engine
