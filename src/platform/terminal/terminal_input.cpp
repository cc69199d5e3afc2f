/*
 * Waits on the terminal's descriptor with poll, reads what has come and feeds it to the key
 * decoder, from which presses or replies are then taken. Gather and AwaitReplies run separate wait
 * loops and share TakeBytes for the reading. Deadlines are points on the steady clock, so a wait
 * interrupted by a signal resumes with the time left. Gather settles an unfinished sequence once
 * the escape delay counted from partialSince_ is over, whereas AwaitReplies lets it wait.
 */
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/program_exit.h"
#include "platform/terminal/terminal_restore.h"

namespace lcnet {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up because the cast truncates: 24.6 ms left gives 25, and 0.4 ms gives 1, where 0 would
// make the callers' loops spin until the deadline.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left + 1);
}

}  // namespace

void TerminalInput::TakeBytes() {
  char bytes[256];
  for (;;) {
    const ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count < 0 && errno == EAGAIN) return;
      throw ProgramExit{0};  // the terminal is gone: nobody is left to answer
    }
    const bool hadPartial = decoder_.HasPartial();
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    if (decoder_.HasPartial() && !hadPartial) partialSince_ = Clock::now();
    if (dropKeys_) decoder_.Clear();
    return;
  }
}

bool TerminalInput::Gather(int timeoutMs, const std::function<void()>& onResize) {
  const bool limited = timeoutMs >= 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);
  for (;;) {
    if (decoder_.HasPress()) return true;
    const Clock::time_point now = Clock::now();
    const Clock::time_point escapeEnd = partialSince_ + std::chrono::milliseconds(EscapeDelayMs);
    if (decoder_.HasPartial() && now >= escapeEnd) {
      decoder_.FlushPartial();
      continue;
    }
    int wait = !limited ? -1 : now >= deadline ? 0 : MillisecondsUntil(deadline);
    // An unfinished sequence sets the wait even when the caller gave no limit: a poll with -1
    // might never wake to turn a lone Esc into a key.
    if (decoder_.HasPartial()) wait = MillisecondsUntil(escapeEnd);
    const int resizeFd = ResizeSignalFd();
    pollfd watched[2] = {{inputFd_, POLLIN, 0}, {resizeFd, POLLIN, 0}};
    // Without a resize descriptor just the first entry is polled, and the second keeps its revents
    // of 0.
    const int ready = ::poll(watched, resizeFd >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno != EINTR) throw ProgramExit{0};
    if (ready > 0 && (watched[1].revents & POLLIN)) onResize();
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) TakeBytes();
    if (decoder_.HasPress()) return true;
    if (limited && Clock::now() >= deadline && !decoder_.HasPartial()) return false;
  }
}

std::vector<std::string> TerminalInput::AwaitReplies(const std::function<bool(std::string_view)>& isLast,
                                                     int timeoutMs) {
  std::vector<std::string> replies;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  const bool dropping = dropKeys_;
  // With dropping on, TakeBytes would clear the decoder after a read, replies included, so
  // dropping is suspended until the loop ends.
  dropKeys_ = false;
  decoder_.KeepReplies(true);
  bool done = false;
  while (!done) {
    while (decoder_.HasReply()) {
      replies.push_back(decoder_.TakeReply());
      if (isLast(replies.back())) done = true;
    }
    if (done || Clock::now() >= deadline) break;
    // A reply cut in two by the reads waits here for its rest, however long the escape delay.
    pollfd watched{inputFd_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, MillisecondsUntil(deadline));
    if (ready < 0 && errno != EINTR) throw ProgramExit{0};
    if (ready > 0) {
      TakeBytes();
      // The escape delay of a partial begun here counts from now on.
      if (decoder_.HasPartial()) partialSince_ = Clock::now();
    }
  }
  decoder_.KeepReplies(false);
  dropKeys_ = dropping;
  return replies;
}

}  // namespace lcnet
