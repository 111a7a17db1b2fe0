// A headless world whose input comes from a script, for the input tests.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

class InputTest : public WorldTest {
 protected:
  InputTest() { input().SetSource(&script); }
  InputSystem& input() { return world.System<InputSystem>(); }
  ScriptedInput script;
};

}  // namespace engine::testing
