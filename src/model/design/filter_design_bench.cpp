#include <benchmark/benchmark.h>

#include "model/design/filter_design.h"

namespace lcnet {
namespace {

void BM_DesignChebyshevOrder99(benchmark::State& state) {
  FilterSpec spec;
  spec.family = FilterFamily::Chebyshev;
  spec.order = 99;
  spec.rippleDb = 0.1L;
  spec.cutoffHz = 1e6L;
  for (auto _ : state) benchmark::DoNotOptimize(DesignFilter(spec));
}
BENCHMARK(BM_DesignChebyshevOrder99);

void BM_DesignEllipticBandpassOrder15(benchmark::State& state) {
  FilterSpec spec;
  spec.family = FilterFamily::Elliptic;
  spec.response = FilterResponse::Bandpass;
  spec.order = 15;
  spec.rippleDb = 0.1L;
  spec.centreHz = 10.7e6L;
  spec.bandwidthHz = 2e5L;
  spec.stopbandHz = 2.4e5L;
  for (auto _ : state) benchmark::DoNotOptimize(DesignFilter(spec));
}
BENCHMARK(BM_DesignEllipticBandpassOrder15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcnet
