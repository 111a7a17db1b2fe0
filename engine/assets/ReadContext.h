// What a field reader needs while a file loads: where it is (file, object path, component,
// field) for error messages, and deferred work for references that may point forward in the file.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"

namespace engine {

class GameObject;
class WriteContext;

/// Thrown inside the loaders only; SceneFile and the data asset loader turn it into a result.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The place a message names: "file: /Root/Child: Component.field".
struct LoadLocation {
  std::string file;
  std::string objectPath;
  std::string component;
  std::string field;

  std::string Describe() const;
};

class ReadContext {
 public:
  explicit ReadContext(std::string file) { location_.file = std::move(file); }
  virtual ~ReadContext() = default;
  ReadContext(const ReadContext&) = delete;
  ReadContext& operator=(const ReadContext&) = delete;

  [[noreturn]] void Fail(const std::string& problem) const;
  /// "expected <what>, got <json type>".
  [[noreturn]] void WrongType(std::string_view expected, const Json& got) const;

  LoadLocation& location() { return location_; }

  /// Runs `work` after every object of the file exists, at the location it was deferred from.
  void Defer(std::function<void()> work) { deferred_.push_back({location_, std::move(work)}); }
  void RunDeferred();

  /// The object a reference text names, without a component suffix: "/Root/Child" within the
  /// file, or "template:Name[/Child]". Fails with a message when nothing matches.
  virtual GameObject* ResolveObject(std::string_view path) = 0;

 private:
  struct Deferred {
    LoadLocation location;
    std::function<void()> work;
  };
  LoadLocation location_;
  std::vector<Deferred> deferred_;
};

/// Narrows the location's field to a member or an element for the lifetime of the scope.
class FieldScope {
 public:
  FieldScope(ReadContext& context, std::string_view member);
  FieldScope(ReadContext& context, std::size_t index);
  ~FieldScope() { field_.resize(previousLength_); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  std::string& field_;
  std::size_t previousLength_;
};

/// What a field writer needs while dumping: how to name the target of a reference.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  /// "/Root/Child", or "template:Name[/Child]" for objects inside a template.
  virtual std::string PathOf(const GameObject& object) const = 0;
};

}  // namespace engine
