#include "app/parallel_rows.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace lcnet {

namespace {

// The index of the first row that holds no number, or -1.
int MakeChunk(int chunk, int count, int chunkRows, const RowMaker& row, RowText& text) {
  text.Clear();
  const int first = chunk * chunkRows;
  const int last = std::min(count, first + chunkRows);
  for (int i = first; i < last; ++i)
    if (!row(i, text)) return i;
  return -1;
}

// Chunk k is made into slot k % slots once chunk k - slots has been written, so at most
// `slots` chunks wait in memory however far the makers run ahead of the writer. The waits are
// on atomics, which wake only the thread that waits for the one thing that changed.
class ChunkRing {
 public:
  ChunkRing(int slots, char separator) : made_(slots) {
    texts_.reserve(slots);
    for (int i = 0; i < slots; ++i) texts_.push_back(std::make_unique<Slot>(separator));
    for (auto& made : made_) made.store(-1);
  }

  int Slots() const { return static_cast<int>(texts_.size()); }
  RowText& Text(int chunk) { return texts_[chunk % Slots()]->text; }
  int& FailedRow(int chunk) { return texts_[chunk % Slots()]->failedRow; }

  // For a maker: false when the work was stopped.
  bool WaitForRoom(int chunk) {
    for (;;) {
      const int written = written_.load(std::memory_order_acquire);
      if (stopped_.load(std::memory_order_acquire)) return false;
      if (written > chunk - Slots()) return true;
      written_.wait(written, std::memory_order_acquire);
    }
  }
  void Made(int chunk) {
    std::atomic<int>& made = made_[chunk % Slots()];
    made.store(chunk, std::memory_order_release);
    made.notify_one();
  }
  // For the writer.
  void WaitForChunk(int chunk) {
    std::atomic<int>& made = made_[chunk % Slots()];
    for (int seen = made.load(std::memory_order_acquire); seen != chunk; seen = made.load(std::memory_order_acquire))
      made.wait(seen, std::memory_order_acquire);
  }
  void Written(int chunk) {
    written_.store(chunk + 1, std::memory_order_release);
    written_.notify_all();
  }
  void Stop() {
    stopped_.store(true, std::memory_order_release);
    written_.store(std::numeric_limits<int>::max(), std::memory_order_release);
    written_.notify_all();
  }

 private:
  // Each text on cache lines of its own: the makers fill theirs at once.
  struct alignas(64) Slot {
    explicit Slot(char separator) : text(separator) {}
    RowText text;
    int failedRow = -1;
  };
  std::vector<std::unique_ptr<Slot>> texts_;
  std::vector<std::atomic<int>> made_;
  std::atomic<int> written_{0};
  std::atomic<bool> stopped_{false};
};

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

int ThreadsFor(int count, const ParallelPlan& plan) {
  const int chunkRows = std::max(1, plan.chunkRows);
  const int chunks = count <= 0 ? 0 : (count - 1) / chunkRows + 1;
  int threads = plan.threads;
  if (threads <= 0) threads = count < MinRowsForThreads ? 1 : UsableProcessors();
  return std::clamp(threads, 1, std::max(1, chunks));
}

int WriteRowsInParallel(CsvWriter& out, int count, char separator, const RowMaker& row, ParallelPlan plan) {
  const int chunkRows = std::max(1, plan.chunkRows);
  const int chunks = count <= 0 ? 0 : (count - 1) / chunkRows + 1;
  const int threads = ThreadsFor(count, plan);
  const auto oneThread = [&] {
    RowText text(separator);
    for (int chunk = 0; chunk < chunks && !out.Failed(); ++chunk) {
      if (const int failed = MakeChunk(chunk, count, chunkRows, row, text); failed >= 0) return failed;
      out.Write(text.Text());
    }
    return -1;
  };
  if (threads == 1) return oneThread();
  ChunkRing ring(2 * threads, separator);
  std::atomic<int> next{0};
  std::vector<std::jthread> makers;
  try {
    for (int t = 0; t < threads; ++t) {
      makers.emplace_back([&] {
        for (int chunk = next++; chunk < chunks; chunk = next++) {
          if (!ring.WaitForRoom(chunk)) return;
          ring.FailedRow(chunk) = MakeChunk(chunk, count, chunkRows, row, ring.Text(chunk));
          ring.Made(chunk);
        }
      });
    }
  } catch (const std::system_error&) {
    // The system gives no more threads: those started make every chunk between them.
    if (makers.empty()) return oneThread();
  }
  int failed = -1;
  for (int chunk = 0; chunk < chunks; ++chunk) {
    ring.WaitForChunk(chunk);
    failed = ring.FailedRow(chunk);
    if (failed >= 0) break;
    out.Write(ring.Text(chunk).Text());
    if (out.Failed()) break;
    ring.Written(chunk);
  }
  ring.Stop();
  return failed;
}

}  // namespace lcnet
