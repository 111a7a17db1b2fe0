/*
 * Tests a shuffle that takes its randomness byte by byte. Scripted bytes make the swaps and the
 * number of draws exact, while the calls without a source check that each order can occur and that
 * no element is lost or doubled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <set>
#include <vector>

#include "game/util/DastrelUtils.h"

namespace {

using Quenbry::Utils::ByteSource;
using Quenbry::Utils::DastrelUtils;

/// Plays back the given bytes, then repeats the last one; counts the draws.
class ScriptedBytes final : public ByteSource {
 public:
  explicit ScriptedBytes(std::deque<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint8_t NextByte() override {
    ++draws;
    if (bytes_.size() > 1) {
      std::uint8_t b = bytes_.front();
      bytes_.pop_front();
      return b;
    }
    // The last byte stays in the queue, so a script should end on one the shuffle accepts: ending
    // on 255 with 3 elements would be redrawn forever.
    return bytes_.empty() ? 0 : bytes_.front();
  }
  int draws = 0;

 private:
  std::deque<std::uint8_t> bytes_;
};

TEST(Shuffle, EmptyAndSingleListsDrawNothing) {
  for (std::size_t size : {0u, 1u}) {
    std::vector<int> list(size, 4);
    ScriptedBytes bytes({1});
    DastrelUtils::Shuffle(std::span<int>(list), bytes);
    EXPECT_EQ(bytes.draws, 0);
    EXPECT_EQ(list, std::vector<int>(size, 4));
  }
}

TEST(Shuffle, RejectsBytesThatWouldFavourLowRemainders) {
  // For 3 elements a byte is used only below 3 × 85 = 255; 255 is drawn again.
  std::vector<int> list = {0, 1, 2};
  ScriptedBytes bytes({255, 4, 1});
  DastrelUtils::Shuffle(std::span<int>(list), bytes);
  EXPECT_EQ(bytes.draws, 3);
  // n = 3: k = 4 mod 3 = 1, swap 1 and 2 → {0, 2, 1}; n = 2: k = 1 mod 2 = 1, swap 1 and 1.
  EXPECT_EQ(list, (std::vector<int>{0, 2, 1}));
}

TEST(Shuffle, ReachesEveryPermutationOfAShortList) {
  std::set<std::vector<int>> seen;
  // Four elements have 4! = 24 orders. With even odds, 600 tries miss one about twice in ten
  // billion runs, and the loop stops early once all are seen.
  for (int i = 0; i < 600 && seen.size() < 24; ++i) {
    std::vector<int> list = {1, 2, 3, 4};
    DastrelUtils::Shuffle(list);
    ASSERT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 2, 3, 4}.begin()));
    seen.insert(list);
  }
  EXPECT_EQ(seen.size(), 24u);
  int array[3] = {7, 8, 9};
  DastrelUtils::Shuffle(array);
  EXPECT_TRUE(std::is_permutation(array, array + 3, std::vector<int>{7, 8, 9}.begin()));
}

TEST(Shuffle, ListsLongerThanAByteCoversStillFinish) {
  // One byte has 256 values and cannot pick among 1000 positions, so this case asks only that the
  // shuffle ends and keeps the contents, not that the odds are even.
  std::vector<int> list(1000);
  std::iota(list.begin(), list.end(), 0);
  DastrelUtils::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
  EXPECT_NE(list, sorted);
}

}  // namespace
