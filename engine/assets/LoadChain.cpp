/*
 * Keeps a stack of the files being loaded, so that a file reached again through its own references
 * is reported rather than loaded again.
 */
#include "engine/assets/LoadChain.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Loading runs on the main thread only.
std::vector<std::string>& Files() {
  static std::vector<std::string> files;
  return files;
}

}  // namespace

LoadChain::Link::Link(const std::string& file, std::string& error) {
  std::vector<std::string>& files = Files();
  auto first = std::find(files.begin(), files.end(), file);
  if (first == files.end()) {
    files.push_back(file);
    return;
  }
  circular_ = true;
  error = "the files name each other in a circle: ";
  for (auto it = first; it != files.end(); ++it) error += *it + " -> ";
  error += file;
}

LoadChain::Link::~Link() {
  // A circular link pushed nothing, so popping here would drop an outer link's entry.
  if (!circular_) Files().pop_back();
}

}  // namespace engine
