/*
 * Draws the shuffle's indices, throwing away values from the uneven tail of the range so that the
 * remainder favours no index.
 */
#include "game/util/DastrelUtils.h"

#include <limits>

namespace Quenbry::Utils {

std::size_t DastrelUtils::Draw(std::size_t n, ByteSource& source) {
  if (n <= 255) {
    // For n = 100 the bound is 200, so bytes 200 to 255 are redrawn.
    const std::size_t bound = n * (255 / n);
    std::size_t b;
    do b = source.NextByte();
    while (b >= bound);
    return b % n;
  }
  const std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
  const std::uint64_t bound = n * (limit / n);
  std::uint64_t b;
  do {
    b = 0;
    for (int i = 0; i < 4; ++i) b = (b << 8) | source.NextByte();
  } while (b >= bound);
  return static_cast<std::size_t>(b % n);
}

}  // namespace Quenbry::Utils
