#include "platform/terminal/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>

namespace lcnet {

namespace {

struct EmergencyRestore {
  std::atomic<bool> armed{false};
  int fd = -1;
  termios modes{};
  char bytes[512] = {};
  std::size_t length = 0;
  char graphicsBytes[2048] = {};
  std::size_t graphicsLength = 0;
  // Taking the terminal again after a stop: the modes the program runs it in, and the bytes
  // that bring its screen back.
  termios programModes{};
  char resumeBytes[64] = {};
  std::size_t resumeLength = 0;
};

EmergencyRestore emergency;
int resizePipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;
// Every signal that comes from outside and whose default action ends the process: each gives
// the terminal back first, then ends the program as it would have (the real-time signals,
// SIGRTMIN to SIGRTMAX, too). SIGPIPE too: the printer channel holds back the one its own
// writes raise, so one that arrives is sent from outside. Faults (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGTRAP, SIGSYS, SIGABRT) are left to the core dump, a debugger or a sanitizer.
constexpr int NamedEndingSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGPIPE, SIGUSR1,   SIGUSR2,
                                      SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,     SIGPWR,
                                      SIGSTKFLT};
// The signals whose handling the console changes besides the ending ones (ncurses installs
// handlers of its own for some of them).
constexpr int OtherHandledSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr int MostHandledSignals = std::size(NamedEndingSignals) + std::size(OtherHandledSignals) + 64;

struct SignalList {
  int signals[MostHandledSignals] = {};
  std::size_t count = 0;
  void Add(int signal) { signals[count++] = signal; }
  const int* begin() const { return signals; }
  const int* end() const { return signals + count; }
};

SignalList MakeEndingSignals() {
  SignalList list;
  for (const int signal : NamedEndingSignals) list.Add(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX && list.count < std::size(NamedEndingSignals) + 64; ++signal) {
    list.Add(signal);
  }
  return list;
}

// Made once before any handler is installed (SIGRTMIN is known only at run time).
const SignalList& RestoringSignals() {
  static const SignalList list = MakeEndingSignals();
  return list;
}

// Every signal whose handling the console changes: their actions as they were before, put
// back when the terminal is given back.
const SignalList& HandledSignals() {
  static const SignalList list = [] {
    SignalList all = RestoringSignals();
    for (const int signal : OtherHandledSignals) all.Add(signal);
    return all;
  }();
  return list;
}

struct sigaction previousActions[MostHandledSignals];

const struct sigaction& PreviousAction(int signal) {
  const SignalList& handled = HandledSignals();
  return previousActions[std::find(handled.begin(), handled.end(), signal) - handled.begin()];
}

// CAN ends an escape sequence or a picture that a signal cut in half; ST ends a string
// (a kitty-protocol command) that CAN does not end on every terminal.
constexpr std::string_view EndCutSequence = "\x18\x1b\\";
constexpr std::string_view PlainClearScreen = "\x1b[H\x1b[2J";

void GiveTerminalBack() {
  if (emergency.graphicsLength > 0) {
    WriteQuietly(emergency.fd, EndCutSequence);
    WriteQuietly(emergency.fd, std::string_view(emergency.graphicsBytes, emergency.graphicsLength));
  }
  WriteQuietly(emergency.fd, std::string_view(emergency.bytes, emergency.length));
  ::tcsetattr(emergency.fd, TCSANOW, &emergency.modes);
}

void RestoreInEmergency() {
  if (!emergency.armed.exchange(false)) return;
  const int savedErrno = errno;
  GiveTerminalBack();
  errno = savedErrno;
}

void OnStop(int);
void OnScreenLost(int);

void CatchStops() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnStop;
  sigaction(SIGTSTP, &action, nullptr);
}

// Stopped from outside (kill -TSTP; the suspend key is a key here): the terminal is the
// shell's until the program goes on, then taken again; SIGCONT has the screen drawn again.
void OnStop(int) {
  const int savedErrno = errno;
  const bool held = emergency.armed.load();
  if (held) GiveTerminalBack();
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // the program stops here
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  CatchStops();
  if (held && emergency.armed.load()) {
    ::tcsetattr(emergency.fd, TCSANOW, &emergency.programModes);
    WriteQuietly(emergency.fd, std::string_view(emergency.resumeBytes, emergency.resumeLength));
    // A program of an orphaned group is not stopped and gets no SIGCONT, but its screen was
    // given away all the same.
    OnScreenLost(0);
  }
  errno = savedErrno;
}

void OnRestoringSignal(int signal) {
  RestoreInEmergency();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered on return: the program ends as the signal meant
}

// A window of another size, or a program that goes on after a stop: the terminal no longer
// shows what was sent, so the next wait draws everything again.
void OnScreenLost(int) {
  const int savedErrno = errno;
  if (resizePipe[1] >= 0) {
    const char mark = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(resizePipe[1], &mark, 1);
  }
  errno = savedErrno;
}

void OnTerminate() {
  RestoreInEmergency();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void OnExit() { RestoreInEmergency(); }

}  // namespace

void WriteQuietly(int fd, std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t length = bytes.size();
  while (length > 0) {
    const ssize_t written = ::write(fd, next, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    next += written;
    length -= static_cast<std::size_t>(written);
  }
}

void SaveSignalActions() {
  const SignalList& handled = HandledSignals();
  for (std::size_t i = 0; i < handled.count; ++i) sigaction(handled.signals[i], nullptr, &previousActions[i]);
}

void PrepareEmergencyRestore(int fd, const termios& modes, std::string_view bytes, std::string_view resumeBytes) {
  const RestoringSignalsHeld held;
  ::tcgetattr(fd, &emergency.programModes);
  if (resumeBytes.size() > sizeof emergency.resumeBytes) resumeBytes = {};
  if (!resumeBytes.empty()) std::memcpy(emergency.resumeBytes, resumeBytes.data(), resumeBytes.size());
  emergency.resumeLength = resumeBytes.size();
  if (bytes.size() > sizeof emergency.bytes) bytes = bytes.substr(0, sizeof emergency.bytes);
  // An empty view may carry no pointer at all, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(emergency.bytes, bytes.data(), bytes.size());
  emergency.length = bytes.size();
  emergency.fd = fd;
  emergency.modes = modes;
  emergency.graphicsLength = 0;
}

void SetEmergencyGraphicsClear(std::string_view bytes) {
  const RestoringSignalsHeld held;
  if (bytes.size() > sizeof emergency.graphicsBytes) bytes = PlainClearScreen;
  if (!bytes.empty()) std::memcpy(emergency.graphicsBytes, bytes.data(), bytes.size());
  emergency.graphicsLength = bytes.size();
}

void InstallRestoringHandlers() {
  if (::pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) resizePipe[0] = resizePipe[1] = -1;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnScreenLost;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
  sigaction(SIGCONT, &action, nullptr);
  // A program started where stops are ignored (no job control) is not stopped either.
  if (PreviousAction(SIGTSTP).sa_handler != SIG_IGN) CatchStops();
  action.sa_handler = OnRestoringSignal;
  action.sa_flags = 0;
  for (const int signal : RestoringSignals()) {
    // A program started with broken pipes ignored keeps ignoring them.
    if (signal == SIGPIPE && PreviousAction(SIGPIPE).sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  previousTerminate = std::set_terminate(OnTerminate);
  static bool exitHookAdded = false;
  if (!exitHookAdded) exitHookAdded = std::atexit(OnExit) == 0;
  emergency.armed.store(true);
}

bool EmergencyRestoreArmed() { return emergency.armed.load(); }

bool DisarmEmergencyRestore() { return emergency.armed.exchange(false); }

void PutBackSignalActions() {
  const SignalList& handled = HandledSignals();
  for (std::size_t i = 0; i < handled.count; ++i) sigaction(handled.signals[i], &previousActions[i], nullptr);
}

void RemoveRestoringHandlers() {
  std::set_terminate(previousTerminate);
  PutBackSignalActions();
  for (int& end : resizePipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  emergency.graphicsLength = 0;
}

int ResizeSignalFd() { return resizePipe[0]; }

bool TakeResizeSignals() {
  char drained[64];
  bool signalled = false;
  while (resizePipe[0] >= 0 && ::read(resizePipe[0], drained, sizeof drained) > 0) signalled = true;
  return signalled;
}

RestoringSignalsHeld::RestoringSignalsHeld() {
  sigset_t restoring;
  sigemptyset(&restoring);
  for (const int signal : RestoringSignals()) sigaddset(&restoring, signal);
  sigaddset(&restoring, SIGTSTP);  // a stop gives the terminal back with the prepared bytes too
  sigprocmask(SIG_BLOCK, &restoring, &old_);
}

RestoringSignalsHeld::~RestoringSignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace lcnet
