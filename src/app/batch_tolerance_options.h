// The options the tolerance commands (--sensitivity, --tolerance, --yield) share besides the
// sweep's range (ReadSweepRange of batch_input.h): the response function, and the parts' tolerances with the
// distribution, the number of samples and the seed of the Monte Carlo runs.
#pragma once

#include "app/batch_input.h"
#include "model/tolerance/envelope.h"
#include "model/tolerance/response_function.h"

namespace lcnet {

// Each reads its options from arguments that were given the words: --function; --l-tolerance,
// --c-tolerance, --q-tolerance, --r-tolerance, --distribution, --samples, --seed. Throws
// BatchUsageError for what it refuses.
tolerance::ResponseFunction ReadResponseFunction(const BatchArguments& arguments);
// The samples are solved in doubles: a range beyond them is refused.
void RefuseRangeBeyondSamples(const SweepRange& range);
// maxSamples bounds --samples (default 1000).
tolerance::MonteCarloSettings ReadMonteCarloSettings(const BatchArguments& arguments, int maxSamples);

}  // namespace lcnet
