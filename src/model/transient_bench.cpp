/*
 * Times the filling of a spectrum, a single time point of each kernel, and whole curves of 310
 * points. Prepared builds the ladder and its spectra before the timed loop begins, so a benchmark
 * pays for a fill only where its loop calls PrepareSpectrum itself. Results go through
 * DoNotOptimize, without which the compiler could drop the work being timed.
 */
#include <benchmark/benchmark.h>

#include "model/analysis_test_support.h"
#include "model/spectrum_fill.h"
#include "model/transient.h"

namespace lcnet {
namespace {

constexpr float Bandwidth = 2e5f;
constexpr float PulseLength = 2e-4f;
constexpr float Carrier = 5e4f;

struct Prepared {
  Ladder ladder = testing_support::Butterworth5(50, 2e4L);
  SectionTable table;
  TransientSpectra spectra;
  explicit Prepared(TransientKind kind) {
    // The section table must be filled first, because PrepareSpectrum reads it.
    BuildSections(ladder, table);
    PrepareSpectrum(ladder, table, kind, Bandwidth, PulseLength, Carrier, spectra);
  }
};

void BM_SpectrumFill(benchmark::State& state) {
  Prepared p(TransientKind::Step);
  for (auto _ : state) {
    PrepareSpectrum(p.ladder, p.table, TransientKind::Step, Bandwidth, PulseLength, Carrier,
                    p.spectra);
    // Makes the compiler treat the filled spectra as read, so that the writes are not dropped.
    benchmark::ClobberMemory();
  }
}

void BM_ImpulseAt(benchmark::State& state) {
  Prepared p(TransientKind::Impulse);
  for (auto _ : state) benchmark::DoNotOptimize(ImpulseAt(1e-4f, p.spectra.main, p.spectra.dw));
}

void BM_StepAt(benchmark::State& state) {
  Prepared p(TransientKind::Step);
  for (auto _ : state) benchmark::DoNotOptimize(StepAt(1e-4f, p.spectra.main, p.spectra.dw));
}

void BM_RectPulseAt(benchmark::State& state) {
  Prepared p(TransientKind::RectPulse);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RectPulseAt(1e-4f, PulseLength, p.spectra.main, p.spectra.dw));
  }
}

void BM_RfPulseAt(benchmark::State& state) {
  Prepared p(TransientKind::RfPulse);
  for (auto _ : state) {
    // Unlike the other kernels this one sums two spectra, one for each sideband, so a point costs
    // two cosines per entry.
    benchmark::DoNotOptimize(
        RfPulseAt(1e-4f, PulseLength, Carrier, p.spectra.main, p.spectra.second, p.spectra.dw));
  }
}

// A fine curve: 310 time points over 2 ms after the spectrum is filled.
template <TransientKind Kind, float (*Kernel)(float, const Spectrum&, float)>
void Curve310(benchmark::State& state) {
  Prepared p(Kind);
  for (auto _ : state) {
    for (int k = 0; k < 310; ++k) {
      // Runs from t = 0 to exactly the 2 ms end at k = 309, in steps of about 6.5 microseconds.
      // The product with k is formed first and is a float, so the division is not one of integers.
      benchmark::DoNotOptimize(Kernel(k * 2e-3f / 309, p.spectra.main, p.spectra.dw));
    }
  }
}
// Only kernels that take a time, one spectrum and dw fit the template; the two pulse kernels take
// more.
void BM_StepCurve310(benchmark::State& state) { Curve310<TransientKind::Step, StepAt>(state); }
void BM_ImpulseCurve310(benchmark::State& state) { Curve310<TransientKind::Impulse, ImpulseAt>(state); }

// The same curve with the filling of its spectrum, as the graph screen and the batch
// command compute it.
void BM_StepCurve310WithSpectrum(benchmark::State& state) {
  Prepared p(TransientKind::Step);
  for (auto _ : state) {
    // The fill is inside the loop here, so the excess over BM_StepCurve310 is its cost.
    PrepareSpectrum(p.ladder, p.table, TransientKind::Step, Bandwidth, PulseLength, Carrier,
                    p.spectra);
    for (int k = 0; k < 310; ++k) {
      benchmark::DoNotOptimize(StepAt(k * 2e-3f / 309, p.spectra.main, p.spectra.dw));
    }
  }
}

// Arguments beyond the range of the vector terms (a time far past the longest one): the terms
// one by one, as on a processor without AVX2.
void BM_StepAtTermByTerm(benchmark::State& state) {
  Prepared p(TransientKind::Step);
  // Ten seconds is 5000 times the end of the curves above.
  for (auto _ : state) benchmark::DoNotOptimize(StepAt(10, p.spectra.main, p.spectra.dw));
}

// Fills and whole curves are reported in milliseconds, single time points in microseconds.
BENCHMARK(BM_SpectrumFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpulseAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RectPulseAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RfPulseAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepCurve310)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepCurve310WithSpectrum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpulseCurve310)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAtTermByTerm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lcnet
