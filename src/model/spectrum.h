// The frequency response sampled for a transient: 1601 entries at the midpoints of equal cells.
#pragma once

#include <array>

namespace lcnet {

constexpr int SpectrumSize = 1601;

struct SpectrumEntry {
  float magnitude = 0;  // voltage transfer, 1 for the source connected straight to the load
  float phase = 0;      // radians
};

using Spectrum = std::array<SpectrumEntry, SpectrumSize>;

}  // namespace lcnet
