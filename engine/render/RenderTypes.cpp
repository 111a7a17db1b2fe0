/*
 * Makes the render types known by name to the asset system, so that data can name a component, its
 * fields and its enum values. It registers enums, components, the animator's structs and data
 * asset, and finally the loaders for sprites and materials. The strings are the names data uses
 * and the member pointers say where a value goes, so a C++ member can be renamed without touching
 * the data, but a changed string no longer matches it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MagnetDeformer.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderTypes() {
  // Enums are registered ahead of the components that use them; keep to that order when adding
  // one. An enumerator left out of its list has no name here.
  RegisterEnum<CameraClearFlags>("CameraClearFlags",
                                 {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor}});
  RegisterEnum<LightType>("LightType", {{"Directional", LightType::Directional}});
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  RegisterEnum<MotionKind>("MotionKind",
                           {{"Spin", MotionKind::Spin}, {"Rotate", MotionKind::Rotate}, {"Pose", MotionKind::Pose},
                            {"Swing", MotionKind::Swing}});

  // Each Register call returns an object whose Field calls chain, so one statement describes one
  // component. A new public setting is not picked up by itself; it needs its own Field line here.
  auto& registry = TypeRegistry::Get();
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
  registry.Register<Light>("Light")
      .Field("lightType", &Light::type)  // "type" is the key that names the component
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity);
  registry.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment);
  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  // Only the settings are listed. The running state, such as live particles and the emission debt,
  // is private and stays out, so a system described by data starts idle unless playOnAwake is set.
  // Play and Stop are registered as operations, callable by name; Clear and Simulate are not.
  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("speedVariation", &ParticleSystem::speedVariation)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("additive", &ParticleSystem::additive)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop);

  // A plain struct, not a component: it is reached through the controller's "motions" field, and
  // so is described before the controller.
  RegisterStruct<AnimatorMotion>("AnimatorMotion")
      .Field("parameter", &AnimatorMotion::parameter)
      .Field("value", &AnimatorMotion::value)
      .Field("kind", &AnimatorMotion::kind)
      .Field("target", &AnimatorMotion::target)
      .Field("axis", &AnimatorMotion::axis)
      .Field("angle", &AnimatorMotion::angle)
      .Field("speed", &AnimatorMotion::speed)
      .Field("position", &AnimatorMotion::position)
      .Field("eulerAngles", &AnimatorMotion::eulerAngles)
      .Field("scale", &AnimatorMotion::scale)
      .Field("blendTime", &AnimatorMotion::blendTime);
  // The controller is registered twice, here for its fields and below as a data asset, which the
  // Animator refers to through its "controller" field.
  RegisterStruct<AnimatorController>("AnimatorController").Field("motions", &AnimatorController::motions);
  RegisterDataAsset<AnimatorController>();
  registry.Register<Animator>("Animator").Field("controller", &Animator::controller);

  registry.Register<MagnetDeformer>("MagnetDeformer")
      .Field("center", &MagnetDeformer::center)
      .Field("strength", &MagnetDeformer::strength)
      .Field("falloff", &MagnetDeformer::falloff)
      .Field("update", &MagnetDeformer::update)
      .Field("target", &MagnetDeformer::target);

  // The values are the names "Off" and "On", whereas receiveShadows below is a plain bool.
  RegisterEnum<ShadowCastingMode>("ShadowCastingMode",
                                  {{"Off", ShadowCastingMode::Off}, {"On", ShadowCastingMode::On}});
  // Meshes are named assets added in code (the app registers the primitive shapes); materials are files.
  registry.Register<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
  // The renderer's private copy is not a field. Assigning sharedMaterial later still works,
  // because material() compares it with that copy and makes a new one when they differ.
  registry.Register<MeshRenderer>("MeshRenderer")
      .Field("sharedMaterial", &MeshRenderer::sharedMaterial)
      .Field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);

  // The two strings give the kind of asset and the file extension, and the function does the
  // loading.
  AssetDatabase::Get().RegisterLoader<Sprite>("sprites", "png", &Sprite::LoadPng);
  // LoadMaterialFile returns null and fills its error string on failure, so a loader with the same
  // signature can stand in its place.
  AssetDatabase::Get().RegisterLoader<Material>("materials", "json", &LoadMaterialFile);
}

}  // namespace engine
