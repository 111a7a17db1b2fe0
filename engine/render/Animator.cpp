/*
 * Turns parameter values into blended motions and writes the resulting local poses to transforms.
 * Step binds again when the controller pointer differs from the bound one, then advances weights
 * and phases, clears used triggers and rebuilds poses from rest. Entry i of run_.states belongs to
 * motion i of the controller, so motions must not be removed from a controller while it is bound.
 */
#include "engine/render/Animator.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    // The cast keeps characters above 127 from sign-extending into the upper bits of the hash.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Set(int id, int value, bool trigger) {
  for (Parameter& p : run_.parameters)
    if (p.id == id) {
      p.value = value;
      p.trigger = trigger;
      return;
    }
  run_.parameters.push_back({id, value, trigger});
}

int Animator::Get(int id) const {
  for (const Parameter& p : run_.parameters)
    if (p.id == id) return p.value;
  return 0;
}

void Animator::Bind() {
  run_.bound = controller.get();
  run_.targets.clear();
  run_.states.clear();
  if (!run_.bound) return;
  for (const AnimatorMotion& motion : run_.bound->motions) {
    MotionState state;
    state.parameterId = StringToHash(motion.parameter);
    Transform* t = motion.target.empty() ? transform() : transform()->Find(motion.target);
    if (!t) {
      Log::Warning("Animator on \"" + gameObject()->name + "\": no child \"" + motion.target + "\" for the \"" +
                   motion.parameter + "\" motion");
    } else {
      // Motions on the same transform share one entry, so they compose from a single rest pose
      // instead of overwriting each other.
      for (std::size_t i = 0; i < run_.targets.size() && state.target < 0; ++i)
        if (run_.targets[i].transform.get() == t) state.target = static_cast<int>(i);
      if (state.target < 0) {
        state.target = static_cast<int>(run_.targets.size());
        // The local pose at the moment of binding becomes the rest pose.
        run_.targets.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
      }
    }
    // Pushed even when the child was not found, to keep the indices in line with the motions.
    run_.states.push_back(state);
  }
}

void Animator::Update() { Step(Time::deltaTime()); }

void Animator::Step(float dt) {
  if (controller.get() != run_.bound) Bind();
  if (!run_.bound || run_.targets.empty()) return;

  // Weights first, so that every motion sees the parameters as they were at the start of the step.
  bool anyMoving = false;
  for (std::size_t i = 0; i < run_.states.size(); ++i) {
    const AnimatorMotion& motion = run_.bound->motions[i];
    MotionState& state = run_.states[i];
    // A parameter that was never set matches nothing, so a motion waiting for 0 stays off until
    // the parameter is set to 0.
    bool on = false;
    for (Parameter& p : run_.parameters) {
      if (p.id != state.parameterId) continue;
      if (p.trigger) {
        // Nothing in Step clears the latch; only a new Bind starts the motion unlatched.
        if (p.value != 0) state.latched = true;
      } else {
        on = p.value == motion.value;
      }
    }
    on = on || state.latched;
    const float goal = on ? 1.0f : 0.0f;
    const float before = state.weight;
    // With blendTime 0.25 and dt 0.05 the weight moves 0.2 per step, so a full blend takes five
    // steps.
    state.weight = motion.blendTime > 0.0f ? Mathf::MoveTowards(state.weight, goal, dt / motion.blendTime) : goal;
    const bool cycles = motion.kind == MotionKind::Spin || motion.kind == MotionKind::Swing;
    // Scaling by weight eases the turning in and out: speed 360 at weight 0.5 over 0.1 s adds 18
    // degrees.
    if (cycles) state.spin = Mathf::Repeat(state.spin + motion.speed * state.weight * dt, 360.0f);
    // Comparing with the old weight also catches the step that reaches 0, so the pose is written
    // once more without the motion.
    anyMoving = anyMoving || state.weight != before || (cycles && state.weight > 0.0f);
  }
  // Cleared only after every motion has read it, so one trigger can latch several motions.
  for (Parameter& p : run_.parameters) {
    if (!p.trigger) continue;
    for (const MotionState& state : run_.states)
      if (state.parameterId == p.id) p.value = 0;
  }
  // Once everything has settled the transforms are left alone.
  if (!anyMoving) return;

  // Each target starts from its rest pose and takes every motion on it, in controller order.
  for (std::size_t t = 0; t < run_.targets.size(); ++t) {
    Transform* transform = run_.targets[t].transform.get();
    if (!transform) continue;
    Vector3 position = run_.targets[t].restPosition;
    Quaternion rotation = run_.targets[t].restRotation;
    Vector3 scale = run_.targets[t].restScale;
    for (std::size_t i = 0; i < run_.states.size(); ++i) {
      const MotionState& state = run_.states[i];
      if (state.target != static_cast<int>(t)) continue;
      const AnimatorMotion& motion = run_.bound->motions[i];
      const float w = state.weight;
      switch (motion.kind) {
        // The angle is not multiplied by weight, so a spin that has faded out keeps the angle it
        // reached.
        case MotionKind::Spin: rotation = rotation * Quaternion::AngleAxis(state.spin, motion.axis); break;
        case MotionKind::Rotate: rotation = rotation * Quaternion::AngleAxis(motion.angle * w, motion.axis); break;
        case MotionKind::Swing:
          // At angle 30, weight 0.5 and phase 90 the tilt is 15 degrees.
          rotation = rotation * Quaternion::AngleAxis(motion.angle * w * Mathf::Sin(state.spin * Mathf::Deg2Rad), motion.axis);
          break;
        case MotionKind::Pose:
          position += motion.position * w;
          rotation = rotation * Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(motion.eulerAngles), w);
          scale = Vector3::Scale(scale, Vector3::Lerp(Vector3::one(), motion.scale, w));
          break;
      }
    }
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
    transform->SetLocalScale(scale);
  }
}

}  // namespace engine
