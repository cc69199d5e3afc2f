/*
 * Times whole DesignFilter calls, checks and transforms included, for a long Chebyshev ladder and
 * for an elliptic band-pass at the family's order limit. Each request is built once, outside the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include "model/design/filter_design.h"

namespace lcnet {
namespace {

void BM_DesignChebyshevOrder99(benchmark::State& state) {
  FilterRequest request;
  request.family = FilterFamily::Chebyshev;
  request.order = 99;
  request.rippleDb = 0.1L;
  request.cutoffHz = 1e6L;
  for (auto _ : state) benchmark::DoNotOptimize(DesignFilter(request));
}
BENCHMARK(BM_DesignChebyshevOrder99);

void BM_DesignEllipticBandpassOrder15(benchmark::State& state) {
  FilterRequest request;
  request.family = FilterFamily::Elliptic;
  request.response = FilterResponse::Bandpass;
  request.order = 15;
  request.rippleDb = 0.1L;
  request.centreHz = 10.7e6L;
  request.bandwidthHz = 2e5L;
  // A width of 240 kHz over 200 kHz puts the prototype's stopband edge at 1.2.
  request.stopbandHz = 2.4e5L;
  for (auto _ : state) benchmark::DoNotOptimize(DesignFilter(request));
}
BENCHMARK(BM_DesignEllipticBandpassOrder15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcnet
