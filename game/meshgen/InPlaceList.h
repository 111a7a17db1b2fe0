// InPlaceList: a list appended to over the entries a vector already holds, so that rebuilding a
// mesh of the same size neither allocates nor zero-fills: every entry is written exactly once.
#pragma once

#include <cstddef>
#include <vector>

namespace meshgen {

template <class T>
class InPlaceList {
 public:
  /// Appends from the start of storage; what it held is overwritten or, on Finish, dropped.
  explicit InPlaceList(std::vector<T>& storage) : storage_(storage) {}

  std::size_t size() const { return size_; }
  const T* data() const { return storage_.data(); }

  /// Room for count more entries after the last, for the caller to write. Entries beyond the old
  /// length are new to the vector, which value-initialises them first (reserve to avoid regrowth).
  T* Extend(std::size_t count) {
    if (storage_.size() < size_ + count) storage_.resize(size_ + count);
    T* first = storage_.data() + size_;
    size_ += count;
    return first;
  }

  /// Cuts storage to what was appended.
  void Finish() { storage_.resize(size_); }

 private:
  std::vector<T>& storage_;
  std::size_t size_ = 0;
};

}  // namespace meshgen
