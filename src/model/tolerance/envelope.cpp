/*
 * Computes, frequency by frequency, the nominal response, a worst-case band around it and the
 * statistics of randomly drawn ladders. Frequencies are handled in groups, and each group passes
 * through three parallel stages that must follow one another: nominal values and spreads, then the
 * sampled responses, which read those nominal values as reference, then the summary of each
 * column. The finished rows go to the caller in frequency order.
 */
#include "model/tolerance/envelope.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/complex.h"
#include "model/tolerance/ladder_kernel.h"
#include "model/tolerance/lane_pair.h"
#include "model/tolerance/sample_threads.h"
#include "model/tolerance/sensitivity.h"
#include "model/tolerance/tolerance_ladder.h"

namespace lcnet::tolerance {

namespace {

// A task solves a block of samples at a run of frequencies, so that a few samples at many
// frequencies also keep every core busy. The run is even: the frequencies go in pairs.
constexpr int SamplesPerBlock = 64;
constexpr std::size_t PointsPerRun = 64;

// J is a jet of LanePair: two frequencies at a time.
template <typename J>
void FillColumns(const ToleranceLadder& ladder, std::span<const double> w, std::span<const double> reference,
                 ResponseFunction function, const MonteCarloSettings& settings, std::vector<double>& columns) {
  const int samples = settings.samples;
  const int blocks = (samples + SamplesPerBlock - 1) / SamplesPerBlock;
  const std::size_t points = w.size();
  // Both counts round up: 1000 samples give 16 blocks, the last of 40, and 100 points give 2 runs.
  // Task 5 is then block 2, run 1: samples 128 to 191 at points 64 to 99.
  const int runs = static_cast<int>((points + PointsPerRun - 1) / PointsPerRun);
  const auto rin = static_cast<double>(ladder.rin);
  const auto rout = static_cast<double>(ladder.rout);
  const auto wQ = static_cast<double>(ladder.wQ);
  ForEachBlock(blocks * runs, settings.threads, [&](int task) {
    const int block = task / runs;
    const std::size_t firstPoint = static_cast<std::size_t>(task % runs) * PointsPerRun;
    const std::size_t endPoint = std::min(points, firstPoint + PointsPerRun);
    std::vector<double> values(ladder.SlotCount());
    std::vector<LanePair> paired(ladder.SlotCount());
    // Built once per task from the address of paired, which must therefore be refilled in place
    // and never resized.
    const KernelInputs<LanePair> inputs{paired.data(), rin, rout, wQ};
    const int last = std::min(samples, (block + 1) * SamplesPerBlock);
    for (int s = block * SamplesPerBlock; s < last; ++s) {
      // The draw is given the seed and the sample number but not the run, so each run of a block
      // asks for sample s with the same arguments.
      DrawSample(ladder, settings.tolerances, settings.seed, static_cast<std::uint64_t>(s), values);
      std::copy(values.begin(), values.end(), paired.begin());
      for (std::size_t k = firstPoint; k < endPoint; k += 2) {
        // An odd number of points leaves the last one without a partner; it then fills both lanes,
        // and the second result is dropped below. With 65 points this happens at k = 64.
        const std::size_t next = std::min(k + 1, endPoint - 1);
        const KernelResult<J> r = SolveLadder<J>(ladder, inputs, LanePair{w[k], w[next]}, -1);
        // One column per frequency, its samples side by side. No two tasks share both a sample and
        // a point, so the writes need no lock.
        columns[k * samples + s] = SampleFunctionValue(Lane(r, 0), rin, rout, function, reference[k]);
        if (next != k) columns[next * samples + s] = SampleFunctionValue(Lane(r, 1), rin, rout, function, reference[next]);
      }
    }
  });
}

}  // namespace

long double WorstCaseSpread(const ToleranceLadder& ladder, long double w, ResponseFunction function,
                            const PartTolerances& tolerances) {
  // Sensitivities is given two entries more than there are slots; the sum below leaves them out.
  std::vector<long double> s(ladder.SlotCount() + 2);
  Sensitivities(ladder, w, function, s);
  long double spread = 0;
  // Absolute values let no two parts cancel, as if each stood at the limit that pushes the same
  // way: sensitivities 2 and -3 with tolerances 0.01 and 0.02 give 0.02 + 0.06 = 0.08.
  for (int i = 0; i < ladder.SlotCount(); ++i) spread += std::fabs(s[i]) * tolerances.Of(ladder.slots[i].kind);
  return spread;
}

void ComputeEnvelope(const Ladder& ladder, const SectionTable& table, int count, const FrequencyAt& frequencyHz,
                     ResponseFunction function, const MonteCarloSettings& settings,
                     const std::function<void(const EnvelopeRow&)>& emit, std::size_t sampleBudget) {
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  const std::size_t samples = static_cast<std::size_t>(std::max(1, settings.samples));
  // Bounds the memory for columns: a budget of 1000000 with 300000 samples gives 3 frequencies a
  // group. More samples than the budget still give one.
  const std::size_t group = std::max<std::size_t>(1, sampleBudget / samples);
  std::vector<double> columns;
  std::vector<EnvelopeRow> rows;
  const auto points = static_cast<std::size_t>(std::max(0, count));
  for (std::size_t first = 0; first < points; first += group) {
    const std::size_t size = std::min(group, points - first);
    rows.assign(size, EnvelopeRow{});
    std::vector<double> w(size), reference(size);
    // Called here, outside the tasks, so the callback is asked for one frequency at a time and in
    // order.
    for (std::size_t k = 0; k < size; ++k) rows[k].frequencyHz = frequencyHz(static_cast<int>(first + k));
    // The nominal curve and the sensitivities in extended precision, a frequency a task.
    ForEachBlock(static_cast<int>(size), settings.threads, [&](int k) {
      // Each task writes only the entries of its own k.
      EnvelopeRow& row = rows[k];
      const long double wk = ExtendedTwoPi * row.frequencyHz;
      row.nominal = NominalFunctionValue(ladder, table, wk, function);
      const long double spread = WorstCaseSpread(flat, wk, function, settings.tolerances);
      row.worstLow = row.nominal - spread;
      row.worstHigh = row.nominal + spread;
      w[k] = static_cast<double>(wk);
      reference[k] = static_cast<double>(row.nominal);
    });
    columns.assign(size * samples, 0.0);
    // Group delay is a derivative over frequency, hence the jet that carries a slope.
    if (function == ResponseFunction::GroupDelay) {
      FillColumns<SlopeJet<LanePair>>(flat, w, reference, function, settings, columns);
    } else {
      FillColumns<ValueJet<LanePair>>(flat, w, reference, function, settings, columns);
    }
    ForEachBlock(static_cast<int>(size), settings.threads, [&](int k) {
      // Reorders the column in place, which is harmless: it is not read again before the next
      // group refills it.
      rows[k].statistics = SummariseColumn(std::span<double>(columns).subspan(k * samples, samples));
    });
    for (const EnvelopeRow& row : rows) emit(row);
  }
}

}  // namespace lcnet::tolerance
