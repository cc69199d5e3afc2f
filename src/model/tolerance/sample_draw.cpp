#include "model/tolerance/sample_draw.h"

#include <cmath>
#include <numbers>

namespace lcnet::tolerance {

namespace {

// The fractional part of the golden ratio in 64 bits: steps of it visit the words evenly.
constexpr std::uint64_t GoldenStep = 0x9E3779B97F4A7C15ULL;
// Streams of one slot: a normal draw may need a few tries, two words each.
constexpr std::uint64_t StreamsPerSlot = 64;

}  // namespace

double PartTolerances::Of(PartKind kind) const {
  switch (kind) {
    case PartKind::Inductance: return inductance;
    case PartKind::Capacitance: return capacitance;
    case PartKind::Quality: return quality;
    case PartKind::Resistance: return resistance;
  }
  return 0;
}

std::uint64_t MixBits(std::uint64_t x) {
  // Two rounds of xor-shift and an odd multiplier, each invertible, so the whole is a bijection.
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return x;
}

std::uint64_t CounterBits(std::uint64_t seed, std::uint64_t sample, std::uint64_t stream) {
  std::uint64_t x = MixBits(seed + GoldenStep);
  x = MixBits(x + (sample + 1) * GoldenStep);
  return MixBits(x + (stream + 1) * GoldenStep);
}

double OpenUnitInterval(std::uint64_t bits) { return (static_cast<double>(bits >> 11) + 0.5) * 0x1.0p-53; }

double CutNormal(std::uint64_t seed, std::uint64_t sample, std::uint64_t slot) {
  // Box and Muller: sqrt(-2 ln u1) cos(2 pi u2) is standard normal for independent uniform u1, u2.
  for (std::uint64_t attempt = 0; attempt < StreamsPerSlot / 2; ++attempt) {
    const std::uint64_t stream = slot * StreamsPerSlot + 2 * attempt;
    const double u1 = OpenUnitInterval(CounterBits(seed, sample, stream));
    const double u2 = OpenUnitInterval(CounterBits(seed, sample, stream + 1));
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    if (std::fabs(z) <= 3) return z;
  }
  return 0;  // 32 draws beyond 3 sigma in a row: a chance of 1e-82
}

double DrawFactor(std::uint64_t seed, std::uint64_t sample, int slot, double tolerance, Distribution distribution) {
  if (tolerance == 0) return 1;
  const auto s = static_cast<std::uint64_t>(slot);
  if (distribution == Distribution::Uniform)
    return 1 + tolerance * (2 * OpenUnitInterval(CounterBits(seed, sample, s * StreamsPerSlot)) - 1);
  return 1 + tolerance / 3 * CutNormal(seed, sample, s);
}

void DrawSample(const ToleranceLadder& ladder, const PartTolerances& tolerances, std::uint64_t seed,
                std::uint64_t sample, std::span<double> values) {
  for (int slot = 0; slot < ladder.SlotCount(); ++slot) {
    const double factor = DrawFactor(seed, sample, slot, tolerances.Of(ladder.slots[slot].kind), tolerances.distribution);
    values[slot] = static_cast<double>(ladder.values[slot]) * factor;
  }
}

}  // namespace lcnet::tolerance
