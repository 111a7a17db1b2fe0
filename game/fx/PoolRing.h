// PoolRing: the effect pools' first-in first-out queue. Filled once; a request takes the oldest
// entry and puts it straight back at the end, so entry n + 1 is entry 1 again. Never allocates
// after filling, unlike a queue that pops and pushes.
#pragma once

#include <cstddef>
#include <vector>

template <class T>
class PoolRing {
 public:
  void Reserve(std::size_t count) { items_.reserve(count); }
  void Add(T item) { items_.push_back(std::move(item)); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  /// The oldest entry, now counted as the newest. The ring must not be empty.
  T& Next() {
    T& item = items_[next_];
    next_ = (next_ + 1) % items_.size();
    return item;
  }
  /// Entries from the oldest to the newest.
  const T& Peek(std::size_t age) const { return items_[(next_ + age) % items_.size()]; }

 private:
  std::vector<T> items_;
  std::size_t next_ = 0;
};
