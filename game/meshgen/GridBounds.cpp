#include "game/meshgen/GridBounds.h"

#include "engine/math/Mathf.h"

namespace meshgen {
namespace {

using engine::Vector3;

float FoldMin(float lo, std::span<const float> values) {
  for (float x : values) lo = engine::Mathf::Min(lo, x);
  return lo;
}

float FoldMax(float hi, std::span<const float> values) {
  for (float x : values) hi = engine::Mathf::Max(hi, x);
  return hi;
}

}  // namespace

// Why one step per row and column gives the same bits as one step per vertex. Each component is
// folded on its own, with f(a, x) = a < x ? a : x (Max alike with >). Fact: for any a and non-empty
// sequence S, folding S twice equals folding it once. If S holds a NaN, the running value is NaN
// right after S's last NaN whatever came before, so the result does not depend on the start. If not,
// the running value after each step is the last element so far of least value (x replaces it unless
// strictly larger; a NaN start is replaced by the first x), and a second pass over S ends on that
// same element; +0 and -0, the only distinct equal values, are told apart by position, not value.
// In a grid, component u runs through the columns once per row (the fact folds the rows into one
// pass), v holds each row value for a whole row (the fact with S one value) and w is one value.
void GridBoundsFold::AddGrid(std::span<const float> columns, std::span<const float> rows, int u, int v, int w,
                             float plane) {
  if (columns.empty() || rows.empty()) return;
  if (empty_) {
    Vector3 first;
    first[u] = columns.front();
    first[v] = rows.front();
    first[w] = plane;
    lo_ = hi_ = first;
    empty_ = false;
  }
  lo_[u] = FoldMin(lo_[u], columns);
  hi_[u] = FoldMax(hi_[u], columns);
  lo_[v] = FoldMin(lo_[v], rows);
  hi_[v] = FoldMax(hi_[v], rows);
  lo_[w] = engine::Mathf::Min(lo_[w], plane);
  hi_[w] = engine::Mathf::Max(hi_[w], plane);
}

engine::Bounds GridBoundsFold::bounds() const {
  return empty_ ? engine::Bounds{} : engine::Bounds::FromMinMax(lo_, hi_);
}

}  // namespace meshgen
