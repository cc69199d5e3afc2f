#include "app/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace lcnet {

namespace {

void MakeChunk(int chunk, int count, int chunkRows, const RowMaker& row, RowText& text) {
  text.Clear();
  const int first = chunk * chunkRows;
  const int last = std::min(count, first + chunkRows);
  for (int i = first; i < last; ++i) row(i, text);
}

// Chunk k is made into slot k % slots once chunk k - slots has been written, so at most
// `slots` chunks wait in memory however far the makers run ahead of the writer.
class ChunkRing {
 public:
  ChunkRing(int slots, char separator) : made_(slots, -1) {
    texts_.reserve(slots);
    for (int i = 0; i < slots; ++i) texts_.emplace_back(separator);
  }

  int Slots() const { return static_cast<int>(texts_.size()); }
  RowText& Text(int chunk) { return texts_[chunk % Slots()]; }

  // For a maker: false when the work was stopped.
  bool WaitForRoom(int chunk) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || written_ > chunk - Slots(); });
    return !stopped_;
  }
  void Made(int chunk) {
    {
      const std::lock_guard lock(mutex_);
      made_[chunk % Slots()] = chunk;
    }
    changed_.notify_all();
  }
  // For the writer.
  void WaitForChunk(int chunk) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return made_[chunk % Slots()] == chunk; });
  }
  void Written(int chunk) {
    {
      const std::lock_guard lock(mutex_);
      written_ = chunk + 1;
    }
    changed_.notify_all();
  }
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::vector<RowText> texts_;
  std::vector<int> made_;
  int written_ = 0;
  bool stopped_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace

void WriteRowsInParallel(CsvWriter& out, int count, char separator, const RowMaker& row, ParallelPlan plan) {
  const int chunkRows = std::max(1, plan.chunkRows);
  const int chunks = count <= 0 ? 0 : (count - 1) / chunkRows + 1;
  int threads = plan.threads > 0 ? plan.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(1, chunks));
  if (threads == 1) {
    RowText text(separator);
    for (int chunk = 0; chunk < chunks && !out.Failed(); ++chunk) {
      MakeChunk(chunk, count, chunkRows, row, text);
      out.Write(text.Text());
    }
    return;
  }
  ChunkRing ring(2 * threads, separator);
  std::atomic<int> next{0};
  std::vector<std::jthread> makers;
  for (int t = 0; t < threads; ++t) {
    makers.emplace_back([&] {
      for (int chunk = next++; chunk < chunks; chunk = next++) {
        if (!ring.WaitForRoom(chunk)) return;
        MakeChunk(chunk, count, chunkRows, row, ring.Text(chunk));
        ring.Made(chunk);
      }
    });
  }
  for (int chunk = 0; chunk < chunks; ++chunk) {
    ring.WaitForChunk(chunk);
    out.Write(ring.Text(chunk).Text());
    if (out.Failed()) break;
    ring.Written(chunk);
  }
  ring.Stop();
}

}  // namespace lcnet
