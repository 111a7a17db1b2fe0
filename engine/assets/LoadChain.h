// The asset files being loaded right now, outermost first. A template may name a data asset
// that names a template, and so on; a file that comes round to itself is refused with the
// whole chain in the message instead of loading itself without end.
#pragma once

#include <string>

namespace engine {

class LoadChain {
 public:
  /// One file on the chain for the lifetime of the scope.
  class Link {
   public:
    /// Adds `file` ("templates/A.json"). When it is already being loaded nothing is added,
    /// circular() is true and `error` names the chain that came back to it.
    Link(const std::string& file, std::string& error);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    bool circular() const { return circular_; }

   private:
    bool circular_ = false;
  };
};

}  // namespace engine
