// Making room in a growable array ahead of need, for storage sized when a level is prepared.
#pragma once

#include <algorithm>
#include <cstddef>

namespace engine {

/// Makes room for `count` elements, growing at least by doubling as push_back does, so that
/// making room one element at a time stays linear. Works on any array with capacity() and
/// reserve(n), Bullet's included.
template <class Array>
void KeepRoomFor(Array& array, std::size_t count) {
  const auto capacity = static_cast<std::size_t>(array.capacity());
  if (count <= capacity) return;
  using Size = decltype(array.capacity());
  array.reserve(static_cast<Size>(std::max(count, 2 * capacity)));
}

}  // namespace engine
