/*
 * Swaps lines pairwise from both ends in place; with an odd count the middle line stays put.
 */
#include "model/ladder_reverse.h"

#include <utility>

namespace lcnet {

void ReverseLadder(Ladder& ladder) {
  if (ladder.count > 0 && ladder.Line(ladder.count).structure == 0) --ladder.count;
  const int n = ladder.count;
  for (int i = 1; i <= n / 2; ++i) std::swap(ladder.Line(i), ladder.Line(n + 1 - i));
  std::swap(ladder.rin, ladder.rout);
}

}  // namespace lcnet
