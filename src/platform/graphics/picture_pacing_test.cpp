#include "platform/graphics/picture_pacing.h"

#include <gtest/gtest.h>

#include <optional>

namespace lcnet {
namespace {

constexpr std::int64_t Interval = PicturePacing::PictureIntervalMs;

TEST(PicturePacingTest, TheIntervalIsTheLongestWholeMillisecondsWithinASixtiethOfASecond) {
  EXPECT_EQ(Interval, 16);
}

// Up to half a whole picture the paced images wait only the interval; from there each eighth
// of a picture doubles the wait; at two pictures they wait for the end of the drawing.
TEST(PicturePacingTest, TheWaitDoublesWithEveryEighthOfAPictureBeyondHalfOfOne) {
  struct Case {
    std::size_t spent;
    std::optional<std::int64_t> wait;
  };
  const std::size_t whole = 8000;
  const Case cases[] = {
      {1, Interval},           {4000, Interval},        {5000, 2 * Interval},
      {6000, 4 * Interval},    {8000, 16 * Interval},   {12000, 256 * Interval},
      {14000, 1024 * Interval}, {15999, 4093 * Interval}, {16000, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spent);
    const std::optional<std::int64_t> wait = PicturePacing::WaitMs(c.spent, whole);
    ASSERT_EQ(wait.has_value(), c.wait.has_value());
    // Rounded up to whole milliseconds; just below two pictures, 2^11.9999 intervals.
    if (wait) {
      EXPECT_NEAR(static_cast<double>(*wait), static_cast<double>(*c.wait), 1 + *c.wait / 1000.0);
    }
  }
}

TEST(PicturePacingTest, APacedPresentWaitsTheIntervalAfterAnySend) {
  PicturePacing pacing;
  int asked = 0;
  const auto whole = [&asked] {
    ++asked;
    return std::size_t{100000};
  };
  EXPECT_TRUE(pacing.Due(0, whole)) << "nothing sent yet";
  pacing.SentForced(100, 5000);
  EXPECT_FALSE(pacing.Due(100 + Interval - 1, whole));
  EXPECT_TRUE(pacing.Due(100 + Interval, whole));
  EXPECT_EQ(asked, 0) << "the whole picture is weighed only once paced images cost something";
  pacing.SentPaced(200, 300);
  EXPECT_FALSE(pacing.Due(200 + Interval - 1, whole));
  EXPECT_TRUE(pacing.Due(200 + Interval, whole));
  EXPECT_TRUE(pacing.Due(300, whole));
  EXPECT_EQ(asked, 1) << "once a drawing";
  pacing.SentForced(400, 0);  // a key wait with nothing left to send ends the drawing
  pacing.SentPaced(420, 300);
  EXPECT_TRUE(pacing.Due(420 + Interval, whole));
  EXPECT_EQ(asked, 2) << "a new drawing weighs the picture again";
}

TEST(PicturePacingTest, ADrawingThatHasSpentTwoPicturesSendsNoMoreUntilAForcedPresent) {
  PicturePacing pacing;
  const auto whole = [] { return std::size_t{1000}; };
  pacing.SentForced(0, 1000);
  pacing.SentPaced(20, 1500);
  EXPECT_FALSE(pacing.Due(20 + 255 * Interval, whole)) << "1.5 pictures: 2^8 intervals";
  EXPECT_TRUE(pacing.Due(20 + 256 * Interval, whole));
  pacing.SentPaced(5000, 500);
  EXPECT_FALSE(pacing.Due(5000 + 1000000, whole));
  pacing.SentForced(2000000, 800);
  EXPECT_TRUE(pacing.Due(2000000 + Interval, whole));
}

}  // namespace
}  // namespace lcnet
