// Work on blocks of samples spread over the cores the program may run on. Each block is made
// by the same code whichever thread takes it, so results gathered by block number do not
// depend on the number of threads.
#pragma once

#include <functional>

namespace lcnet::tolerance {

// requested > 0 as it is; 0: the cores this process may run on.
int SampleThreads(int requested);

// Calls work(i) once for every i in 0..count-1, on up to `threads` threads (0: every core),
// and returns when all are done.
void ForEachBlock(int count, int threads, const std::function<void(int block)>& work);

}  // namespace lcnet::tolerance
