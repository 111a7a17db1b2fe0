// Sorting that keeps equal elements in their first order, as std::stable_sort does, without the
// heap buffer std::stable_sort takes on every call: each element carries its first position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

template <class T>
struct Ranked {
  T* item;
  uint32_t rank;  // position before sorting
};

/// Fills `out` with `items` in their order, ranked.
template <class T, class Items>
void RankAll(const Items& items, std::vector<Ranked<T>>& out) {
  out.clear();
  for (T* item : items) out.push_back({item, static_cast<uint32_t>(out.size())});
}

/// Sorts by `less` (on the elements), equal ones by rank.
template <class E, class Less>
void SortByRank(std::vector<E>& elements, Less less) {
  std::sort(elements.begin(), elements.end(), [&](const E& a, const E& b) {
    if (less(a, b)) return true;
    if (less(b, a)) return false;
    return a.rank < b.rank;
  });
}

}  // namespace platform
