// A file written for a save: the bytes go to a temporary file beside the target, which takes
// the target's place only when Commit succeeds, so a failed save leaves the stored file as it
// was, and no temporary file behind. It reports an errno; the screens show the message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lcnet {

// Every temporary file of a save is named after its target, followed by this word and six
// characters ("filter.lad.lcnet-save-Ab3xY9"); the hidden ".lcnet-save-" names with a digest
// of the target's name serve names too long for that. A save first removes what an earlier
// save of the same target, cut short, left under those names.
constexpr std::string_view TemporaryWord = ".lcnet-save-";

// The steps of a save, for the test seam below.
enum class SaveStep : std::uint8_t { Open, Write, Flush, KeepOld, Rename };

// Tests only: called before every step of every save with the target's name; a non-zero errno
// it returns makes that step fail with it, as the system would. Empty: no step is made to fail.
using SaveStepFault = std::function<int(SaveStep, const std::string& target)>;
void SetSaveStepFault(SaveStepFault fault);

class SaveFile {
 public:
  SaveFile() = default;
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  // An unfinished temporary file is removed, and so is a kept old file; the target stays.
  ~SaveFile();

  // Prepares the temporary file; false (with SystemError) when the target cannot be written:
  // its directory is missing or not writable, or it is not a plain file or is read-only.
  bool Open(const std::string& name);
  bool IsOpen() const { return fd_ >= 0; }
  // False (with SystemError) when the bytes could not all be written; Commit then fails too.
  bool Write(std::string_view bytes);
  // Flushes the bytes and puts the file in the target's place. False (with SystemError) when
  // anything failed; the target is then unchanged.
  bool Commit() { return Flush() && Place(); }

  // Commit in two halves, for files that take their places together: Flush brings the bytes
  // to the disk and closes the temporary file, Place renames it over the target.
  bool Flush();
  bool Place();
  // Before Place: keeps what the target holds under a second name, so that RestoreOld can put
  // it back after Place (a target that was not there is removed again). False (with
  // SystemError) when it cannot be kept; nothing has changed then.
  bool KeepOld();
  // After Place: the target as it was before; false when the system refused (then the kept
  // file stays where it is, under its second name, rather than be lost).
  bool RestoreOld();

  int SystemError() const { return systemError_; }

 private:
  void Discard();
  bool Fails(SaveStep step);

  int fd_ = -1;
  bool failed_ = false;
  bool flushed_ = false;
  bool placed_ = false;
  bool keptOld_ = false;
  bool movedOld_ = false;  // kept by a rename: the target is missing until Place
  bool targetExisted_ = false;
  int systemError_ = 0;
  std::string target_;
  std::string temporary_;
  std::string kept_;
};

}  // namespace lcnet
