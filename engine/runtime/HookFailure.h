// The one way to call game code from the engine's loops: whatever a hook or routine throws is
// reported with the hook and the object it belongs to, and the loop goes on with the next call.
#pragma once

#include <string_view>

namespace engine {

/// Called inside a catch block: logs the exception in flight, of any type, as
/// `<hook> of "<object>" failed: <reason>` (without ` of "<object>"` when `object` is empty).
void ReportHookFailure(std::string_view hook, std::string_view object);

/// Runs `call`; a failure is reported and swallowed. False when it failed.
template <class Call>
bool CallReportingFailure(std::string_view hook, std::string_view object, Call&& call) {
  try {
    call();
    return true;
  } catch (...) {
    ReportHookFailure(hook, object);
    return false;
  }
}

}  // namespace engine
