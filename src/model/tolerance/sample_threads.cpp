/*
 * Hands out block numbers from one shared atomic counter, so a thread that finishes early takes
 * the next block and no block is done twice.
 */
#include "model/tolerance/sample_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace lcnet::tolerance {

int SampleThreads(int requested) {
  if (requested > 0) return requested;
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void ForEachBlock(int count, int threads, const std::function<void(int block)>& work) {
  threads = std::clamp(SampleThreads(threads), 1, std::max(1, count));
  std::atomic<int> next{0};
  const auto worker = [&] {
    for (int block = next++; block < count; block = next++) work(block);
  };
  if (threads == 1) {
    worker();
    return;
  }
  // Declared after the counter and the worker, so it is destroyed first: the jthreads join before
  // the objects they refer to are gone.
  std::vector<std::jthread> helpers;
  try {
    for (int t = 1; t < threads; ++t) helpers.emplace_back(worker);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one share the blocks.
  }
  worker();
}

}  // namespace lcnet::tolerance
