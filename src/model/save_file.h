// A file written for a save: the bytes go to a temporary file beside the target, which takes
// the target's place only when Commit succeeds, so a failed save leaves the stored file as it
// was. Model code: it reports an errno, the screens show the message.
#pragma once

#include <string>
#include <string_view>

namespace lcnet {

class SaveFile {
 public:
  SaveFile() = default;
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  // An unfinished temporary file is removed; the target stays untouched.
  ~SaveFile();

  // Prepares the temporary file; false (with SystemError) when the target cannot be written:
  // its directory is missing or not writable, or it is not a plain file or is read-only.
  bool Open(const std::string& name);
  bool IsOpen() const { return fd_ >= 0; }
  // False (with SystemError) when the bytes could not all be written; Commit then fails too.
  bool Write(std::string_view bytes);
  // Flushes the bytes and puts the file in the target's place. False (with SystemError) when
  // anything failed; the target is then unchanged.
  bool Commit();

  int SystemError() const { return systemError_; }

 private:
  void Discard();

  int fd_ = -1;
  bool failed_ = false;
  int systemError_ = 0;
  std::string target_;
  std::string temporary_;
};

}  // namespace lcnet
