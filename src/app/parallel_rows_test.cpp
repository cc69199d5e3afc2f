/*
 * Checks that rows written through several threads give the same bytes as a run on one thread, for
 * plain rows and for a whole sweep. Each run writes into a temporary file whose content is read
 * back and compared as a string. Further tests pin how the thread count follows the affinity mask
 * and the number of chunks, and how a row without a number or a failing stream ends the work
 * early.
 */
#include "app/parallel_rows.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "app/batch_sweep.h"
#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

std::string Written(const std::function<void(CsvWriter&)>& write) {
  // The inner block ends the writer's life, after its Flush, before the stream is read back.
  std::FILE* file = std::tmpfile();
  {
    CsvWriter writer(file);
    write(writer);
    EXPECT_TRUE(writer.Flush());
  }
  return ReadStream(file);
}

Ladder LossyLadder() {
  // The fixed seed gives the same random sequence on every run, so a failure can be repeated.
  std::mt19937_64 random(77);
  return testing_support::MakeLadder(50, 50, 1e6L, testing_support::RandomBranches(random, 9));
}

TEST(WriteRowsInParallelTest, GivesTheBytesOfOneThreadAroundChunkBoundaries) {
  Ladder ladder = LossyLadder();
  SectionTable table;
  BuildSections(ladder, table);
  const RowMaker row = [&](int i, RowText& text) { return WriteSweepRow(ladder, table, 1e3L + 917.3L * i, text); };
  constexpr int ChunkRows = 7;
  // Counts on both sides of multiples of 7. The largest, 449 rows, make 65 chunks, more than the
  // 16 slots eight threads get, so slots are reused.
  for (int count : {0, 1, 6, 7, 8, 13, 14, 15, 48, 49, 50, 7 * 64 - 1, 7 * 64, 7 * 64 + 1}) {
    const std::string single = Written([&](CsvWriter& out) { WriteRowsInParallel(out, count, ',', row, {1, ChunkRows}); });
    std::string expected;
    RowText text;
    for (int i = 0; i < count; ++i) row(i, text);
    expected.assign(text.Text());
    EXPECT_EQ(single, expected) << count;
    // The plan is only an upper wish: 8 rows are two chunks and get two threads. With 0, these
    // short counts stay on the calling thread.
    for (int threads : {2, 3, 8, 0}) {
      EXPECT_EQ(Written([&](CsvWriter& out) { WriteRowsInParallel(out, count, ',', row, {threads, ChunkRows}); }),
                single)
          << count << " rows on " << threads << " threads";
    }
  }
}

TEST(WriteRowsInParallelTest, TheSweepIsTheSameOnEveryCore) {
  Ladder ladder = LossyLadder();
  SectionTable table;
  BuildSections(ladder, table);
  const int chunk = ParallelPlan{}.chunkRows;
  for (int points : {chunk - 1, chunk, chunk + 1, 3 * chunk + 1}) {
    for (bool logarithmic : {false, true}) {
      const SweepOptions options{"", 1e3L, 1e8L, points, logarithmic};
      const std::string single = Written([&](CsvWriter& out) { WriteSweep(ladder, table, options, out, {1}); });
      const std::string parallel = Written([&](CsvWriter& out) { WriteSweep(ladder, table, options, out, {5}); });
      EXPECT_EQ(parallel, single) << points;
      EXPECT_EQ(static_cast<int>(std::count(single.begin(), single.end(), '\n')), points + 1);
    }
  }
}

// Runs check on a thread of its own restricted to the first `processors` processors of the
// process; false when the process has fewer.
bool OnProcessors(int processors, const std::function<void()>& check) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < processors) return false;
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &chosen);
    ++taken;
  }
  // Pid 0 means the calling thread, so only this thread is narrowed and the next call still finds
  // the full mask.
  std::thread([&] {
    EXPECT_EQ(sched_setaffinity(0, sizeof chosen, &chosen), 0);
    check();
  }).join();
  return true;
}

TEST(ThreadsForTest, OneThreadAProcessorTheProcessMayUseAndNoneForAShortOutput) {
  const ParallelPlan automatic{};
  const int rows = 1000 * automatic.chunkRows;
  for (const int processors : {1, 2, 3}) {
    const bool ran = OnProcessors(processors, [&] {
      EXPECT_EQ(ThreadsFor(rows, automatic), processors);
      EXPECT_EQ(ThreadsFor(MinRowsForThreads - 1, automatic), 1);
      EXPECT_EQ(ThreadsFor(rows, {6, automatic.chunkRows}), 6);  // a plan's own number holds
    });
    if (!ran) GTEST_SKIP() << "fewer than " << processors << " processors";
  }
  EXPECT_EQ(ThreadsFor(3 * 7, {8, 7}), 3);  // never more than chunks
  // No rows give no chunks, yet the count is held at one or more.
  EXPECT_EQ(ThreadsFor(0, {8, 7}), 1);
}

TEST(WriteRowsInParallelTest, ARowOfNoNumberStopsTheWritingBeforeItsChunk) {
  // Rows 50 and 90 fail in chunks 7 and 12. Whichever is made first, the writer takes chunks in
  // order and so reports 50.
  const RowMaker row = [](int i, RowText& text) {
    text.Field(i);
    text.EndRow();
    return i != 50 && i != 90;
  };
  std::string expected;
  for (int i = 0; i < 49; ++i) expected += std::to_string(i) + "\n";  // chunk 7 holds rows 49 to 55
  for (int threads : {1, 3, 8}) {
    int failed = 0;
    EXPECT_EQ(Written([&](CsvWriter& out) { failed = WriteRowsInParallel(out, 100, ',', row, {threads, 7}); }), expected);
    EXPECT_EQ(failed, 50) << threads;
  }
}

TEST(WriteRowsInParallelTest, AFailedWriteStopsTheWork) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  int made = 0;
  // Several makers call the row function at once, so the count needs a lock.
  std::mutex mutex;
  {
    CsvWriter writer(full);
    WriteRowsInParallel(writer, 1000000, ',', [&](int i, RowText& text) {
      {
        const std::lock_guard lock(mutex);
        ++made;
      }
      text.Field(i);
      text.Append(std::string(100, 'x'));
      text.EndRow();
      return true;
    }, {4, 1000});
    EXPECT_FALSE(writer.Flush());
  }
  std::fclose(full);
  // Chunk k waits until chunk k - 8 is written (two slots for each of four threads), so makers
  // cannot run far past the failed write.
  EXPECT_LT(made, 1000000);
}

}  // namespace
}  // namespace lcnet
