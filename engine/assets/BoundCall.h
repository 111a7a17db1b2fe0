// A call bound in a scene file, such as one entry of a button's onClick: a target component,
// the name of an operation its type registered, and the argument to pass.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

struct BoundCall {
  Ref<Component> target;
  std::string operation;
  CallArgument argument;

  /// Calls the operation on the target; nothing when the target is gone.
  void Invoke() const;
};

/// In a file: [{"target": "/Path:Type", "operation": "Name", "argument": value}, ...].
using CallList = std::vector<BoundCall>;

/// Invokes every call in order.
void InvokeAll(const CallList& calls);

}  // namespace engine
