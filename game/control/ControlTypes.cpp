#include "game/control/ControlTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/JoystickFields.h"
#include "game/control/Character.h"
#include "game/control/FloatingJoystick.h"
#include "game/control/RigidbodyCharacter.h"
#include "game/control/RigidbodyInteraction.h"
#include "game/control/TouchMovement.h"

void RegisterControlTypes() {
  engine::RegisterEnum<InputType>("InputType",
                                  {{"Touch", InputType::Touch}, {"Arrows", InputType::Arrows}, {"Mouse", InputType::Mouse}});
  engine::RegisterEnum<Direction>("Direction", {{"left", Direction::left},
                                                {"right", Direction::right},
                                                {"up", Direction::up},
                                                {"down", Direction::down},
                                                {"none", Direction::none}});

  auto& registry = engine::TypeRegistry::Get();
  registry.Register<TouchMovement>("TouchMovement")
      .Field("direction", &TouchMovement::direction)
      .Field("minMovement", &TouchMovement::minMovement)
      .Field("useTouch", &TouchMovement::useTouch)
      .Field("inputType", &TouchMovement::inputType)
      .Field("maxDelta", &TouchMovement::maxDelta)
      .Field("delta", &TouchMovement::delta);
  registry.Register<Character>("Character")
      .Field("Speed", &Character::Speed)
      .Field("JumpHeight", &Character::JumpHeight)
      .Field("Gravity", &Character::Gravity)
      .Field("GroundDistance", &Character::GroundDistance)
      .Field("DashDistance", &Character::DashDistance)
      .Field("Ground", &Character::Ground)
      .Field("Drag", &Character::Drag);
  registry.Register<RigidbodyCharacter>("RigidbodyCharacter")
      .Field("Speed", &RigidbodyCharacter::Speed)
      .Field("JumpHeight", &RigidbodyCharacter::JumpHeight)
      .Field("GroundDistance", &RigidbodyCharacter::GroundDistance)
      .Field("Ground", &RigidbodyCharacter::Ground)
      .Field("joystick", &RigidbodyCharacter::joystick);
  registry.Register<RigidbodyInteraction>("RigidbodyInteraction").Field("pushPower", &RigidbodyInteraction::pushPower);
  engine::JoystickFields(registry.Register<FloatingJoystick>("FloatingJoystick"));
}
