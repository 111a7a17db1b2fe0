// Call stacks of this program, taken where they must not allocate (inside operator new) and read
// later as "function at file:line": how the allocation counts of the tests and benchmarks name
// the code that asked.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace callstacks {

struct CallStack {
  std::array<void*, 24> frames{};
  int depth = 0;
  auto operator<=>(const CallStack&) const = default;
};

/// Loads the unwinder, which allocates on its first use: call once before taking stacks.
void Prepare();
/// The calling thread's stack; allocates nothing once Prepare ran.
CallStack Take();
/// The frames in this program's own code, innermost first, as "function at path:line" with the
/// path from the source tree, the standard library's and `skipPrefix`'s frames left out, up to
/// the first frame whose function starts with `stopAt` (kept).
std::vector<std::string> Describe(const CallStack& stack, const std::string& skipPrefix, const std::string& stopAt);
/// The frame that names the asker: the first outside `lowerLayer` (a namespace prefix such as
/// "engine::"), else the first.
std::string Asker(const std::vector<std::string>& described, const std::string& lowerLayer);

/// Each kind of stack once, the commonest first, grouped by their asker: a report of where the
/// stacks came from, `deepest` frames of each kind's commonest stack.
std::string Report(const std::vector<CallStack>& stacks, const std::string& skipPrefix, const std::string& stopAt,
                   const std::string& lowerLayer, std::size_t deepest = 10);

}  // namespace callstacks
