// Long outputs of independent rows (a sweep, a Touchstone file) made on every core and written
// in their order: each thread fills whole chunks of rows into its own text, and the calling
// thread writes the chunks one after the other. Every row is made by the same code whichever
// thread makes it, so the bytes are those of a run on one thread.
#pragma once

#include <functional>

#include "app/csv_output.h"

namespace lcnet {

// Appends row index (0-based) to text, ended by its line end; false when the row holds a
// field that is no number, which must not be written.
using RowMaker = std::function<bool(int index, RowText& text)>;

struct ParallelPlan {
  int threads = 0;        // 0: one per core the process may run on, one for a short output
  int chunkRows = 1024;   // rows a thread makes at a time
};

// Outputs of fewer rows are made on the calling thread alone: starting and joining threads
// and handing chunks over would cost more than the rows.
constexpr int MinRowsForThreads = 8192;

// The threads a plan gives for count rows: the plan's own number, or one per processor in
// the calling thread's affinity mask (what taskset and cgroup limits leave it), never more
// than there are chunks.
int ThreadsFor(int count, const ParallelPlan& plan);

// Writes rows 0..count-1 through out. A failed write stops the work early; out keeps the
// failure for its Flush. A row that holds no number stops the writing before the chunk that
// holds it: the result is the index of that row, or -1 when every row was written. separator
// is that of the fields within a row.
int WriteRowsInParallel(CsvWriter& out, int count, char separator, const RowMaker& row,
                         ParallelPlan plan = {});

}  // namespace lcnet
