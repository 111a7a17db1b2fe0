/*
 * Reads, writes and runs calls that scene files bind to components. Reading takes the target and
 * operation name at once, but puts off matching the argument until the target is resolved, since
 * only its type tells which argument the operation takes. Invoke looks the operation up again by
 * name and passes it the stored argument.
 */
#include "engine/assets/BoundCall.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// The indices are the positions of the alternatives in CallArgument, as in ConvertArgument; a
// change to the variant's order must be made in both switches.
const char* ArgumentDescription(std::size_t index) {
  switch (index) {
    case 1: return "true or false";
    case 2: return "an integer";
    case 3: return "a number";
    case 4: return "a string";
    default: return "no argument";
  }
}

// The argument as the operation takes it, or monostate when it does not fit.
CallArgument ConvertArgument(const Json& value, std::size_t index) {
  switch (index) {
    case 1: if (value.is_boolean()) return value.get<bool>(); break;
    // A whole number written as 2.0 is not an integer here and is refused, whereas the float case
    // below takes both 2 and 2.0.
    case 2: if (value.is_number_integer()) return value.get<int>(); break;
    case 3: if (value.is_number()) return value.get<float>(); break;
    case 4: if (value.is_string()) return value.get<std::string>(); break;
    default: break;
  }
  return {};
}

}  // namespace

void BoundCall::Invoke() const {
  Component* component = target.get();
  if (!component) return;
  const TypeInfo* info = TypeRegistry::Get().Find(*component);
  const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
  // The argument must hold exactly the alternative the operation takes: an int (index 2) is not
  // converted for one that takes a float (index 3).
  if (!op || op->argumentIndex != argument.index()) {
    Log::Error("bound call to \"" + operation + "\" does not match an operation of its target");
    return;
  }
  op->invoke(*component, argument);
}

void InvokeAll(const CallList& calls) {
  for (const BoundCall& call : calls) call.Invoke();
}

void FieldCodec<BoundCall>::Read(const Json& value, BoundCall& out, ReadContext& context) {
  if (!value.is_object()) context.WrongType("{\"target\": \"/Path:Type\", \"operation\": \"Name\"}", value);
  // Unknown keys are refused before the required ones are looked for, so a misspelt "target" is
  // reported under the name it has in the file.
  for (const auto& [key, _] : value.items())
    if (key != "target" && key != "operation" && key != "argument") {
      FieldScope scope(context, key);
      context.Fail("unknown field");
    }
  {
    FieldScope scope(context, "target");
    if (!value.contains("target")) context.Fail("missing");
    FieldCodec<Ref<Component>>::Read(value["target"], out.target, context);
  }
  FieldScope scope(context, "operation");
  if (!value.contains("operation") || !value["operation"].is_string())
    context.WrongType("an operation name", value.contains("operation") ? value["operation"] : Json());
  out.operation = value["operation"].get<std::string>();
  Json argument = value.contains("argument") ? value["argument"] : Json();
  // The operation is checked once the target has resolved.
  context.Defer([&out, &context, argument] {
    if (!out.target) return;
    const Component& target = *out.target;
    const TypeInfo* info = TypeRegistry::Get().Find(target);
    const OperationInfo* op = info ? info->FindOperation(out.operation) : nullptr;
    if (!op) context.Fail(codec::TypeNameOf(typeid(target)) + " has no operation \"" + out.operation + "\"");
    out.argument = ConvertArgument(argument, op->argumentIndex);
    // For an operation without an argument the conversion gives monostate, whose index 0 matches
    // whatever the file held, so the second test is what refuses a stray argument. An explicit
    // null counts as none.
    if (out.argument.index() != op->argumentIndex || (op->argumentIndex == 0 && !argument.is_null()))
      context.Fail("\"" + out.operation + "\" takes " + ArgumentDescription(op->argumentIndex));
  });
}

Json FieldCodec<BoundCall>::Write(const BoundCall& value, const WriteContext& context) {
  Json out = Json::object();
  out["target"] = FieldCodec<Ref<Component>>::Write(value.target, context);
  out["operation"] = value.operation;
  // No key is written for monostate, which reads back as no argument.
  std::visit(
      [&out](const auto& argument) {
        using A = std::decay_t<decltype(argument)>;
        if constexpr (std::is_same_v<A, float>) {
          out["argument"] = codec::TidyNumber(argument);
        } else if constexpr (!std::is_same_v<A, std::monostate>) {
          out["argument"] = argument;
        }
      },
      value.argument);
  return out;
}

}  // namespace engine
