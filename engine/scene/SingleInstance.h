// SingleInstance: the one way for a component class to have a class-wide `Instance`. The class
// names its policy once, in its list of bases, and claims the instance in Awake:
//   class StackManager : public engine::Behaviour,
//                        public engine::SingleInstance<StackManager, engine::InstancePolicy::KeepLast>
//   void StackManager::Awake() { ClaimInstance(); ... }
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

enum class InstancePolicy {
  KeepFirst,             // the first one wins; a later one destroys its own object
  KeepFirstSurviveLoads, // the same, and the instance's object survives scene loads
  KeepFirstIgnoreLater,  // the first one wins; a later one is simply not registered
  KeepLast,              // the last one created wins
};

template <class T, InstancePolicy Policy>
class SingleInstance {
 public:
  /// The live instance; empty once it is destroyed, until another one claims it.
  static inline Ref<T> Instance;

 protected:
  /// Applies the policy to this component. True when it is now the instance.
  bool ClaimInstance() {
    T* self = static_cast<T*>(this);
    if constexpr (Policy != InstancePolicy::KeepLast) {
      if (Instance && Instance.get() != self) {
        if constexpr (Policy != InstancePolicy::KeepFirstIgnoreLater) self->world()->Destroy(self->gameObject());
        return false;
      }
    }
    Instance = self;
    if constexpr (Policy == InstancePolicy::KeepFirstSurviveLoads) self->world()->DontDestroyOnLoad(self->gameObject());
    return true;
  }
};

}  // namespace engine
