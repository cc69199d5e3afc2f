// Giving the terminal back on every way out, and the signals that a terminal program must
// handle. The normal way (the console's destructor) and the emergency way (every signal from
// outside whose default action ends the process: SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE,
// SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, ... and the real-time ones;
// an uncaught exception; std::exit) share one flag, so the terminal is given back exactly once
// and the program then ends with the signal's own status. The emergency way only writes bytes
// prepared in advance and sets the terminal modes saved at start: both are async-signal-safe.
//
// A stop (SIGTSTP) gives the terminal back the same way until the program goes on, and then
// takes it again. Window size changes (SIGWINCH) and going on after a stop (SIGCONT) are
// turned into a readable descriptor, so a wait for keys can wait for them too and draw the
// screen again.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>
#include <string_view>

namespace lcnet {

// Writes all of `bytes` to fd, retrying after interruptions; gives up silently on an error.
// Async-signal-safe.
void WriteQuietly(int fd, std::string_view bytes);

// Remembers how every signal the console takes over was handled before.
void SaveSignalActions();
// Puts them back as SaveSignalActions found them (curses installs handlers of its own as it
// starts, which a screen that is deleted again leaves behind).
void PutBackSignalActions();
// Prepares the emergency restore of the terminal on fd: its modes as they were at start and
// the bytes that give its screen back. Cut to the room there is (a few hundred bytes). The
// modes fd has now and `resumeBytes` take the terminal again after a stop.
void PrepareEmergencyRestore(int fd, const termios& modes, std::string_view bytes, std::string_view resumeBytes);
// Bytes written before the restore bytes while graphs are shown (they remove the images);
// empty when none are shown. Bytes that do not fit are replaced by a plain clear screen.
void SetEmergencyGraphicsClear(std::string_view bytes);
// Installs the handlers of the restoring signals, SIGWINCH, std::terminate and std::exit,
// and arms the emergency restore.
void InstallRestoringHandlers();
// True while a console holds the terminal (from InstallRestoringHandlers to the restore).
bool EmergencyRestoreArmed();
// Takes the restore over for the normal way: true when it was still to be done.
bool DisarmEmergencyRestore();
// Puts the handlers back as they were before and closes the window-size descriptor.
void RemoveRestoringHandlers();

// Readable when the window size changed or the program went on after a stop; -1 when there
// is none.
int ResizeSignalFd();
// Takes every pending window-size or continue signal: true when there was one.
bool TakeResizeSignals();

// Holds the restoring signals and the stop back for its lifetime, so that a handler never
// sees the prepared bytes half changed.
class RestoringSignalsHeld {
 public:
  RestoringSignalsHeld();
  ~RestoringSignalsHeld();
  RestoringSignalsHeld(const RestoringSignalsHeld&) = delete;
  RestoringSignalsHeld& operator=(const RestoringSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace lcnet
