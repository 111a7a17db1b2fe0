// Animator: bool, int and trigger parameters addressed by hashed names, driving the procedural
// motions of its AnimatorController. Motions compose per target on top of its rest pose.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/AnimatorController.h"
#include "engine/runtime/NotCopied.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> controller;

  /// The id of a parameter name (32-bit FNV-1a): compute once, pass to the setters.
  static int StringToHash(std::string_view name);

  void SetBool(int id, bool value) { Set(id, value ? 1 : 0, false); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const { return Get(id) != 0; }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetInteger(int id, int value) { Set(id, value, false); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const { return Get(id); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  /// Stays set until a motion uses it up.
  void SetTrigger(int id) { Set(id, 1, true); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { Set(id, 0, true); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

  /// Advances the motions by `dt` seconds (Update does this with the frame length).
  void Step(float dt);
  void Update();

 private:
  struct Parameter {
    int id;
    int value;
    bool trigger;
  };
  struct Target {
    Ref<Transform> transform;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale;
  };
  struct MotionState {
    int parameterId = 0;
    int target = -1;  // index into targets_, -1 when the path names nothing
    float weight = 0.0f;
    float spin = 0.0f;  // degrees turned so far
    bool latched = false;
  };

  void Set(int id, int value, bool trigger);
  int Get(int id) const;
  void Bind();

  // A copy shares the controller and starts with fresh parameters and rest poses.
  struct Running {
    std::vector<Parameter> parameters;
    std::vector<Target> targets;
    std::vector<MotionState> states;
    const AnimatorController* bound = nullptr;
  };
  NotCopied<Running> run_;
};

}  // namespace engine
