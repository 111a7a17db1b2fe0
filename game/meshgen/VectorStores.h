// VectorStores: long runs of mesh data written as 16-byte vector stores, four Vector3 entries or
// two cells' indices as three vectors. Entry by entry, the compilers store a float or an int or two
// at a time, and a big mesh is written at well under the memory's store bandwidth.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <utility>

#include "engine/math/Vector3.h"

namespace meshgen {

// The compilers' portable vector extension: a plain 16-byte register on every target.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

namespace detail {

static_assert(sizeof(engine::Vector3) == 3 * sizeof(float), "four entries must be exactly three vectors");

template <class Vector>
void StoreThree(void* out, Vector first, Vector second, Vector third) {
  auto* bytes = static_cast<unsigned char*>(out);
  std::memcpy(bytes, &first, sizeof first);
  std::memcpy(bytes + sizeof first, &second, sizeof second);
  std::memcpy(bytes + 2 * sizeof first, &third, sizeof third);
}

inline engine::Vector3* StoreGroup(engine::Vector3* out, Float4 first, Float4 second, Float4 third) {
  StoreThree(out, first, second, third);
  return out + 4;
}

// Float `lane` of a group of four grid vertices: entry lane / 3, component lane % 3.
template <int U, int V, int Lane>
float GridLane(const float* columns, float rowValue, float plane) {
  constexpr int component = Lane % 3;
  if constexpr (component == U)
    return columns[Lane / 3];
  else if constexpr (component == V)
    return rowValue;
  else
    return plane;
}

template <int U, int V, int... Lanes>
Float4 GridVector(const float* columns, float rowValue, float plane, std::integer_sequence<int, Lanes...>) {
  return Float4{GridLane<U, V, Lanes>(columns, rowValue, plane)...};
}

}  // namespace detail

/// count copies of value.
inline void FillVector3(engine::Vector3* out, std::size_t count, engine::Vector3 value) {
  const Float4 first{value.x, value.y, value.z, value.x}, second{value.y, value.z, value.x, value.y},
      third{value.z, value.x, value.y, value.z};
  for (; count >= 4; count -= 4) out = detail::StoreGroup(out, first, second, third);
  for (; count > 0; --count) *out++ = value;
}

/// One row of a grid: entry ix has component U = columns[ix], V = rowValue and the third = plane.
template <int U, int V>
engine::Vector3* WriteGridRow(engine::Vector3* out, std::span<const float> columns, float rowValue, float plane) {
  static_assert(U != V && U >= 0 && U < 3 && V >= 0 && V < 3);
  const float* column = columns.data();
  std::size_t count = columns.size();
  for (; count >= 4; count -= 4, column += 4)
    out = detail::StoreGroup(
        out, detail::GridVector<U, V>(column, rowValue, plane, std::integer_sequence<int, 0, 1, 2, 3>{}),
        detail::GridVector<U, V>(column, rowValue, plane, std::integer_sequence<int, 4, 5, 6, 7>{}),
        detail::GridVector<U, V>(column, rowValue, plane, std::integer_sequence<int, 8, 9, 10, 11>{}));
  for (; count > 0; --count, ++column) {
    float c[3];
    c[U] = *column;
    c[V] = rowValue;
    c[3 - U - V] = plane;
    *out++ = engine::Vector3(c[0], c[1], c[2]);
  }
  return out;
}

/// The indices of a row of cells of a box side: cell ix is (a, b, d, b, c, d) with a = rowStart + ix,
/// b = a + rowLength, c = b + 1, d = a + 1. Two cells are twelve offsets from their a.
inline int* WriteBoxCellRow(int* out, int cells, int rowStart, int rowLength) {
  const int g = rowLength;
  const Int4 first{0, g, 1, g}, second{g + 1, 1, 1, g + 1}, third{2, g + 1, g + 2, 2};
  int ix = 0;
  for (; ix + 2 <= cells; ix += 2, out += 12) {
    const Int4 a = Int4{} + (rowStart + ix);
    detail::StoreThree(out, first + a, second + a, third + a);
  }
  if (ix < cells) {
    const int a = rowStart + ix;
    const int cell[6] = {a, a + g, a + 1, a + g, a + g + 1, a + 1};
    out = std::copy_n(cell, 6, out);
  }
  return out;
}

}  // namespace meshgen
