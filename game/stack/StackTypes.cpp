/*
 * Describes four components to the type registry, pairing a text name with each class and with
 * pointers to the members that data may fill. The chained calls build one description per class
 * and run no component code. A quoted name is independent of the C++ identifier: renaming a member
 * leaves its entry as it was, while changing the string changes the name that data must use.
 */
#include "game/stack/StackTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/stack/Cream.h"
#include "game/stack/ObstacleHandler.h"
#include "game/stack/SnakeParts.h"
#include "game/stack/StackManager.h"

void RegisterStackTypes() {
  auto& registry = engine::TypeRegistry::Get();
  // The private startPos and magnetFactor have no entry here, so they start from their
  // initialisers in the class.
  registry.Register<StackManager>("StackManager")
      .Field("dY", &StackManager::dY)
      .Field("topperY", &StackManager::topperY)
      .Field("firstPosition", &StackManager::firstPosition)
      .Field("topper", &StackManager::topper)
      .Field("stackObject", &StackManager::stackObject)
      .Required()
      .Field("stack", &StackManager::stack)
      .Field("currentStackAmount", &StackManager::currentStackAmount)
      .Field("t", &StackManager::t)
      .Field("stackDownTime", &StackManager::stackDownTime);
  registry.Register<ObstacleHandler>("ObstacleHandler")
      .Field("obstacleLayer", &ObstacleHandler::obstacleLayer)
      .Field("failLayer", &ObstacleHandler::failLayer)
      .Field("hitForce", &ObstacleHandler::hitForce)
      .Field("stackManager", &ObstacleHandler::stackManager)
      .Field("character", &ObstacleHandler::character)
      .Field("bike", &ObstacleHandler::bike);
  registry.Register<Cream>("Cream")
      .Field("bones", &Cream::bones)
      .Field("creamPosition", &Cream::creamPosition)
      .Field("minDistance", &Cream::minDistance)
      .Field("followSpeed", &Cream::followSpeed)
      .Field("target", &Cream::target);
  registry.Register<SnakeParts>("SnakeParts")
      .Field("targetPart", &SnakeParts::targetPart)
      .Field("firstPart", &SnakeParts::firstPart)
      .Field("minDistance", &SnakeParts::minDistance)
      .Field("_allBodyParts", &SnakeParts::_allBodyParts)
      .Field("lastBoneSpeed", &SnakeParts::lastBoneSpeed)
      .Field("armShrinkSpeed", &SnakeParts::armShrinkSpeed)
      .Field("followSpeed", &SnakeParts::followSpeed)
      .Field("offset", &SnakeParts::offset)
      .Field("allParts", &SnakeParts::allParts);
}
