// DastrelUtils: unbiased in-place shuffles (Fisher-Yates from the end) driven by secure random bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/util/SecureRandom.h"

namespace Quenbry::Utils {

class DastrelUtils {
 public:
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    SecureRandom source;
    Shuffle(std::span<T>(list), source);
  }
  template <class T, std::size_t N>
  static void Shuffle(T (&array)[N]) {
    SecureRandom source;
    Shuffle(std::span<T>(array), source);
  }

  /// The shuffle itself, on any byte source. One byte per draw up to 255 elements; beyond that a
  /// byte cannot cover the range, so four are drawn instead of looping for ever.
  template <class T>
  static void Shuffle(std::span<T> items, ByteSource& source) {
    for (std::size_t n = items.size(); n > 1; --n) std::swap(items[Draw(n, source)], items[n - 1]);
  }

  /// A uniform index below n by rejection sampling.
  static std::size_t Draw(std::size_t n, ByteSource& source);
};

}  // namespace Quenbry::Utils
