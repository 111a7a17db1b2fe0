/*
 * Records call stacks as raw return addresses and turns them into readable text later, by running
 * addr2line on the program's own executable. Take only stores addresses; Describe resolves them,
 * drops library frames and shortens the rest; Asker picks the frame that a stack is charged to.
 * Report ties these together, grouping many stacks by asker and listing the largest groups first.
 */
#include "tools/callstacks/CallStacks.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace callstacks {
namespace {

/// "name(arguments) at /source/path:line" as "name at path:line", the path from the source tree.
std::string Shorten(std::string frame) {
  // Cutting this file's known tail off __FILE__ leaves the source root, so the literal must follow
  // the file if it moves.
  static const std::string root = [] {
    std::string file = __FILE__;
    return file.substr(0, file.size() - std::string("tools/callstacks/CallStacks.cpp").size());
  }();
  if (std::size_t at = frame.find(root); at != std::string::npos) frame.erase(at, root.size());
  const std::size_t at = frame.rfind(" at ");
  if (at == std::string::npos || at == 0 || frame[at - 1] != ')') return frame;
  int depth = 0;
  // Walks back from the last bracket to its partner, so brackets inside the arguments are passed
  // over: "run(void (*)(int)) at a.cpp:5" becomes "run at a.cpp:5".
  for (std::size_t i = at; i-- > 0;) {
    depth += frame[i] == ')' ? 1 : frame[i] == '(' ? -1 : 0;
    if (depth == 0) return frame.erase(i, at - i);
  }
  return frame;
}

bool Library(const std::string& frame, const std::string& skipPrefix) {
  for (const char* prefix : {"std::", "void std::", "operator new", "__gnu", "callstacks::"})
    if (frame.rfind(prefix, 0) == 0) return true;
  // An empty prefix would match every frame, hence the test before the comparison.
  return !skipPrefix.empty() && frame.rfind(skipPrefix, 0) == 0;
}

}  // namespace

// The first backtrace call may load libgcc and allocate while doing so; making it here keeps that
// out of a later Take.
void Prepare() {
  void* frames[4];
  ::backtrace(frames, 4);
}

CallStack Take() {
  CallStack s;
  s.depth = ::backtrace(s.frames.data(), static_cast<int>(s.frames.size()));
  return s;
}

std::vector<std::string> Describe(const CallStack& s, const std::string& skipPrefix, const std::string& stopAt) {
  Dl_info self;
  if (!::dladdr(reinterpret_cast<void*>(&Describe), &self)) return {"(no symbols)"};
  // The process is named by number because /proc/self would mean addr2line itself once that runs.
  std::string command = "addr2line -C -f -p -e /proc/" + std::to_string(::getpid()) + "/exe";
  for (int i = 0; i < s.depth; ++i) {
    Dl_info info;
    void* address = s.frames[static_cast<std::size_t>(i)];
    // Frames of other modules, such as shared libraries, are left out: their offsets mean nothing
    // in this executable.
    if (!::dladdr(address, &info) || info.dli_fbase != self.dli_fbase) continue;
    char offset[32];
    // A return address points past its call.
    std::snprintf(offset, sizeof offset, " %#lx",
                  static_cast<unsigned long>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase) - 1));
    command += offset;
  }
  std::vector<std::string> text;
  if (FILE* out = ::popen(command.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
      std::string frame(line);
      if (!frame.empty() && frame.back() == '\n') frame.pop_back();
      // What ran inside the allocation (a counter, its hook) is not the asker.
      if (frame.rfind("operator new", 0) == 0) text.clear();
      if (!Library(frame, skipPrefix)) text.push_back(Shorten(frame));
      // Tested after the frame is added, so the stopping frame is itself kept unless it counts as
      // library code.
      if (frame.rfind(stopAt, 0) == 0) break;
    }
    ::pclose(out);
  }
  return text;
}

std::string Asker(const std::vector<std::string>& described, const std::string& lowerLayer) {
  // Frames run from the innermost outwards, and only the name before " at " is searched, so a path
  // containing the layer's name does not rule a frame out. When every frame belongs to the lower
  // layer, the innermost one is returned.
  for (const std::string& frame : described)
    if (frame.substr(0, frame.find(" at ")).find(lowerLayer) == std::string::npos) return frame;
  return described.empty() ? "(unknown)" : described.front();
}

std::string Report(const std::vector<CallStack>& stacks, const std::string& skipPrefix, const std::string& stopAt,
                   const std::string& lowerLayer, std::size_t deepest) {
  // Equal stacks are merged first, so addr2line runs once for each distinct stack rather than for
  // each one taken.
  std::map<CallStack, int> distinct;
  for (const CallStack& s : stacks) ++distinct[s];
  struct Kind {
    int count = 0;
    std::map<std::vector<std::string>, int> stacks;
  };
  std::map<std::string, Kind> kinds;
  for (const auto& [stack, count] : distinct) {
    const std::vector<std::string> described = Describe(stack, skipPrefix, stopAt);
    const std::string asker = Asker(described, lowerLayer);
    // Keyed by the name without its place, so calls from different lines of one function fall into
    // one kind.
    Kind& kind = kinds[asker.substr(0, asker.find(" at "))];
    kind.count += count;
    // Adds rather than sets, since different raw stacks can read the same once frames are dropped.
    kind.stacks[described] += count;
  }
  std::vector<const std::pair<const std::string, Kind>*> ordered;
  for (const auto& kind : kinds) ordered.push_back(&kind);
  // Kinds with equal counts stay in the map's name order, which keeps the report repeatable.
  std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->second.count > b->second.count; });
  std::string out = std::to_string(stacks.size()) + " from " + std::to_string(kinds.size()) + " kinds\n";
  for (const auto* kind : ordered) {
    // A kind exists only once a stack has been added to it, so there is always an element to find.
    const auto commonest = std::max_element(kind->second.stacks.begin(), kind->second.stacks.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    out += "  " + std::to_string(kind->second.count) + " from " + kind->first + " (" +
           std::to_string(kind->second.stacks.size()) + " stacks), the commonest:\n";
    for (std::size_t i = 0; i < commonest->first.size() && i < deepest; ++i) out += "      " + commonest->first[i] + "\n";
  }
  return out;
}

}  // namespace callstacks
