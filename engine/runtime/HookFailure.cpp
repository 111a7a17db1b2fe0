/*
 * Turns the exception being handled into one error line.
 */
#include "engine/runtime/HookFailure.h"

#include <exception>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

void ReportHookFailure(std::string_view hook, std::string_view object) {
  std::string text(hook);
  if (!object.empty()) text.append(" of \"").append(object).append("\"");
  text += " failed";
  try {
    // Rethrows the current exception to reach its type; with none being handled, this would call
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    text.append(": ").append(e.what());
  } catch (...) {
  }
  Log::Error(text);
}

}  // namespace engine
