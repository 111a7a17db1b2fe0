// PipeSurface: the curved surface of a pipe section, a trough of `arc` degrees around the track's
// forward axis. Its lowest line runs along local z from 0 to `length` at the object's origin, so
// a section lines up with the flat track before and after it: at both ends the trough flattens
// out, so a rider off the centre line rides in and out instead of hitting the rim. Builds its mesh and its solid
// collider from the same triangles, once, when the section is created, and fits its entry-to-exit
// volume around the trough.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PipeSurface : public engine::Behaviour {
 public:
  float radius = 4.0f;   // units
  float length = 20.0f;  // units along local z
  float arc = 180.0f;    // degrees of the circle the trough covers, centred on its bottom
  int segments = 24;     // around the arc
  int rings = 24;        // along the length
  float flare = 5.0f;    // units at each end over which the trough deepens from the flat track
  engine::Ref<engine::BoxCollider> zone;  // the section's trigger volume, fitted to the trough

  void Awake();

 private:
  float Depth(float fromEnd) const;
};
