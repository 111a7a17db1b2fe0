// Base of everything that lives in a scene: a name and a generation-checked identity.
// Lifetime operations (Destroy, Instantiate, DontDestroyOnLoad) go through the current World.
#pragma once

#include <string>

#include "engine/runtime/ObjectRegistry.h"
#include "engine/scene/RecycledStorage.h"

namespace engine {

// Objects live in recycled storage: a level that makes and removes copies of a template reuses
// the memory of the removed ones.
class Object : public RecycledObject {
 public:
  virtual ~Object();

  std::string name;

  ObjectHandle handle() const { return handle_; }
  int GetInstanceID() const { return static_cast<int>(handle_.index); }

  /// Removes the object (a GameObject with its children, or one component) at the end of this
  /// frame, or `delaySeconds` of game time later.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  /// Removes it now. Prefer Destroy inside the frame.
  static void DestroyImmediate(Object* object);
  /// Moves the object's root to the scene that survives scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  Object();
  // A copy is a new object with a new identity.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

 private:
  ObjectHandle handle_;
};

}  // namespace engine
