// The part values of one Monte Carlo sample, drawn from the seed, the sample's number and the
// slot alone (a counter-based generator), so that a sample is the same whichever thread makes
// it and in whatever order. Tolerances are fractions (0.05 for 5 %); a uniform draw lies in
// +-P, a normal one has P as three standard deviations and is cut at +-P, as a part outside
// its tolerance is not sold.
#pragma once

#include <cstdint>
#include <span>

#include "model/tolerance/tolerance_ladder.h"

namespace lcnet::tolerance {

enum class Distribution : std::uint8_t { Uniform, Normal };

struct PartTolerances {
  double inductance = 0;
  double capacitance = 0;
  double quality = 0;
  double resistance = 0;
  Distribution distribution = Distribution::Uniform;

  double Of(PartKind kind) const;
};

// A bijection of 64-bit words whose outputs for consecutive inputs look independent.
std::uint64_t MixBits(std::uint64_t x);
// The random word of one stream of one sample.
std::uint64_t CounterBits(std::uint64_t seed, std::uint64_t sample, std::uint64_t stream);
// A word as a number in (0, 1), never 0 or 1.
double OpenUnitInterval(std::uint64_t bits);
// A standard normal number cut at +-3, from the streams that belong to one slot.
double CutNormal(std::uint64_t seed, std::uint64_t sample, std::uint64_t slot);

// The relative change 1 + e of the part in a slot; e lies within +-tolerance.
double DrawFactor(std::uint64_t seed, std::uint64_t sample, int slot, double tolerance, Distribution distribution);

// The values of the sample: nominal * factor for every slot.
void DrawSample(const ToleranceLadder& ladder, const PartTolerances& tolerances, std::uint64_t seed,
                std::uint64_t sample, std::span<double> values);

}  // namespace lcnet::tolerance
