// The dice generator: a pinned sequence for a fixed seed, exact uniformity, and its bounds.
#include "platform/common/random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

TEST(DiceRandom, FixedSeedGivesTheSameDiceEverywhere) {
  DiceRandom r(1);
  std::vector<int> faces;
  for (int i = 0; i < 20; ++i) faces.push_back(r.Below(6));
  const std::vector<int> golden = {1, 3, 0, 4, 5, 3, 5, 3, 4, 0, 0, 1, 0, 4, 2, 4, 5, 4, 5, 5};
  EXPECT_EQ(faces, golden);
}

TEST(DiceRandom, TheStepIsTheClassicLinearCongruence) {
  DiceRandom r(0);
  r.Below(65536);  // no tail to reject: exactly one step
  EXPECT_EQ(r.State(), 12345u);
  r.Seed(12345u);
  r.Below(65536);
  EXPECT_EQ(r.State(), 12345u * 1103515245u + 12345u);
}

TEST(DiceRandom, EveryFaceEquallyLikelyOverTheFullCycleOfDraws) {
  // Over 6 * 1,000,000 draws each face must come close to a sixth (a chi-square test with 5 degrees
  // of freedom; 20.5 is the 0.1 % point, so a fair generator fails it about once in a thousand seeds).
  DiceRandom r(20261222);
  std::array<long, 6> counts{};
  const long n = 6'000'000;
  for (long i = 0; i < n; ++i) ++counts[size_t(r.Below(6))];
  double chi = 0;
  for (long c : counts) chi += double(c - n / 6) * double(c - n / 6) / double(n / 6);
  EXPECT_LT(chi, 20.5);
}

TEST(DiceRandom, ExactlyUniformOverAllSixteenBitSteps) {
  // Start the generator once from a state whose next step yields each 16-bit value v; the draws
  // that were not rejected (one step taken) must hit every result exactly floor(65536 / n) times.
  uint32_t inverse = 1103515245u;  // Newton's iteration for the inverse of the multiplier mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - 1103515245u * inverse;
  for (int n : {3, 5, 6, 7, 11, 1000}) {
    std::vector<int> hits(size_t(n), 0);
    for (uint32_t v = 0; v < 65536; ++v) {
      const uint32_t next = v << 16;
      DiceRandom r((next - 12345u) * inverse);
      const int result = r.Below(n);
      if (r.State() == next) ++hits[size_t(result)];
    }
    for (int h : hits) EXPECT_EQ(h, int(65536 / n)) << "n = " << n;
  }
}

TEST(DiceRandom, BoundsOutsideTheRangeGiveZero) {
  DiceRandom r(5);
  EXPECT_EQ(r.Below(0), 0);
  EXPECT_EQ(r.Below(-3), 0);
  EXPECT_EQ(r.Below(1), 0);
  for (int i = 0; i < 1000; ++i) {
    const int v = r.Below(65536);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 65536);
  }
}

}  // namespace

namespace {

// Many numbers at once are the numbers one at a time, and leave the generator where they would.
TEST(DiceRandom, ManyAtOnceAreTheSameAsOneByOne) {
  for (const int32_t n : {6, 2, 7, 1000, 65535, 65536, 1, 0, -3, 65537}) {
    for (const uint32_t seed : {1u, 20261222u, 0xFFFFFFFFu}) {
      SCOPED_TRACE("n " + std::to_string(n) + ", seed " + std::to_string(seed));
      DiceRandom single(seed), many(seed);
      std::vector<int32_t> one, all(1000);
      for (int i = 0; i < 1000; ++i) one.push_back(single.Below(n));
      many.BelowMany(n, all.data(), int(all.size()));
      EXPECT_EQ(all, one);
      EXPECT_EQ(many.State(), single.State());
    }
  }
}

// Skipping numbers leaves the generator where drawing them would, an odd count and a rejected tail too
// (seed 0 draws 0 at once, which 65535 rejects).
TEST(DiceRandom, SkippedNumbersLeaveTheGeneratorWhereDrawnOnesWould) {
  for (const int32_t n : {6, 65535, 3, 1, 0, 65537}) {
    for (const uint32_t seed : {0u, 1u, 20261222u}) {
      for (const int count : {0, 1, 28, 999}) {
        SCOPED_TRACE("n " + std::to_string(n) + ", seed " + std::to_string(seed) + ", count " + std::to_string(count));
        DiceRandom drawn(seed), skipped(seed);
        for (int i = 0; i < count; ++i) drawn.Below(n);
        skipped.Skip(n, count);
        EXPECT_EQ(skipped.State(), drawn.State());
        EXPECT_EQ(skipped.Below(n), drawn.Below(n));
      }
    }
  }
}

}  // namespace
