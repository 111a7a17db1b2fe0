/*
 * Words the warning outside the Event template, so that its header needs neither the log nor the
 * type-name code.
 */
#include "engine/runtime/Event.h"

#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/TypeName.h"

namespace engine {

void WarnDestroyedListener(const std::type_info& listenerType) {
  Log::Warning("an event skipped a destroyed " + TypeName(listenerType) +
               " that was still subscribed; unsubscribe in OnDisable");
}

}  // namespace engine
