// The options the tolerance commands (--sensitivity, --tolerance, --yield) share: the sweep's
// range as --sweep takes it, the response function, and the parts' tolerances with the
// distribution, the number of samples and the seed of the Monte Carlo runs.
#pragma once

#include <vector>

#include "app/batch_input.h"
#include "model/tolerance/envelope.h"
#include "model/tolerance/response_function.h"

namespace lcnet {

struct SweepRange {
  long double startHz = 0;
  long double stopHz = 0;
  int points = 101;
  bool logarithmic = false;

  std::vector<long double> Frequencies() const;
};

// Each reads its options from arguments that were given the words: --start, --stop, --points
// and the flag --log; --function; --l-tolerance, --c-tolerance, --q-tolerance, --r-tolerance,
// --distribution, --samples, --seed. Throws BatchUsageError for what it refuses.
SweepRange ReadSweepRange(const BatchArguments& arguments);
tolerance::ResponseFunction ReadResponseFunction(const BatchArguments& arguments);
// The samples are solved in doubles: a range beyond them is refused.
void RefuseRangeBeyondSamples(const SweepRange& range);
// maxSamples bounds --samples (default 1000).
tolerance::MonteCarloSettings ReadMonteCarloSettings(const BatchArguments& arguments, int maxSamples);

}  // namespace lcnet
