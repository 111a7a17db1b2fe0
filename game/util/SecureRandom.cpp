#include "game/util/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace Quenbry::Utils {

std::uint8_t SecureRandom::NextByte() {
  if (next_ >= sizeof buffer_) Refill();
  return buffer_[next_++];
}

void SecureRandom::Refill() {
  std::size_t filled = 0;
  while (filled < sizeof buffer_) {
    ssize_t got = getrandom(buffer_ + filled, sizeof buffer_ - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      // A kernel without getrandom: the library's device source is the next best thing.
      std::random_device device;
      for (; filled < sizeof buffer_; ++filled) buffer_[filled] = static_cast<std::uint8_t>(device());
    }
  }
  next_ = 0;
}

}  // namespace Quenbry::Utils
