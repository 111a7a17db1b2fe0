/*
 * Builds the place named in error messages and runs postponed work at the place it came from.
 * Nested FieldScopes grow one string, as in "items[2].speed", and cut it back on leaving.
 */
#include "engine/assets/ReadContext.h"

namespace engine {

std::string LoadLocation::Describe() const {
  std::string out = file;
  if (!objectPath.empty()) out += ": " + objectPath;
  if (!component.empty() || !field.empty()) {
    out += ": " + component;
    // An element index follows the component name without a dot.
    if (!component.empty() && !field.empty() && field.front() != '[') out += '.';
    out += field;
  }
  return out;
}

void ReadContext::Fail(const std::string& problem) const { throw LoadError(location_.Describe() + ": " + problem); }

void ReadContext::WrongType(std::string_view expected, const Json& got) const {
  Fail("expected " + std::string(expected) + ", got " + got.type_name());
}

void ReadContext::RunDeferred() {
  // Work may defer more work (a call list checks its target after the target resolves).
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    location_ = deferred_[i].location;
    // Moved out first: work that defers more can make deferred_ reallocate, which would destroy
    // the function while it runs.
    std::function<void()> work = std::move(deferred_[i].work);
    work();
  }
  deferred_.clear();
}

FieldScope::FieldScope(ReadContext& context, std::string_view member)
    : field_(context.location().field), previousLength_(field_.size()) {
  if (!field_.empty()) field_ += '.';
  field_ += member;
}

FieldScope::FieldScope(ReadContext& context, std::size_t index)
    : field_(context.location().field), previousLength_(field_.size()) {
  field_ += '[' + std::to_string(index) + ']';
}

}  // namespace engine
