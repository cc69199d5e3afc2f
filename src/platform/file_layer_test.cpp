/*
 * Exercises the reading, probing and listing functions on real entries: plain files, directories,
 * symbolic links, a named pipe and devices. Each test builds its entries first and then mostly
 * uses relative names, so the results depend on the fixture's current directory. The table of
 * reads compares result, errno value and bytes together, while the name probe is also judged by
 * what it leaves in the directory.
 */
#include "platform/file_layer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "model/named_pipe_test_support.h"
#include "screens/file_test_fixture.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary directory as the current directory.
using FileLayerTest = FileTest;

TEST_F(FileLayerTest, FileExistsOnlyForAFileThatOpens) {
  MakeFile("empty.lad");
  MakeFile("full.lad", "2\r\n");
  fs::create_directory("folder.lad");
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("missing.lad"));
  EXPECT_FALSE(FileExists("folder.lad"));
  // An empty file counts as existing, because only its kind and a successful open matter and no
  // byte is read.
  EXPECT_TRUE(FileExists("empty.lad"));
  EXPECT_TRUE(FileExists(directory_ + "/full.lad"));
}

TEST_F(FileLayerTest, ANamedPipeOrADeviceIsNeitherAFileNorUsableNorReadAndIsNeverWaitedOn) {
  const NamedPipeForTest pipe("pipe.lad");
  ASSERT_TRUE(pipe.Made());
  // /dev/zero has no end, so a reader that opened it through the link would go on until the size
  // limit. The stat call follows the link and finds a device before anything is opened.
  fs::create_symlink("/dev/zero", "zero.lad");
  for (const std::string name : {"pipe.lad", "zero.lad", "/dev/null"}) {
    EXPECT_FALSE(FileExists(name)) << name;
    // FileExists is false for these names, so the probe goes on to its O_EXCL create, which fails
    // because the name is taken.
    EXPECT_FALSE(IsUsableFileName(name)) << name;
    const WholeFile file = ReadWholeFile(name);
    EXPECT_EQ(file.result, FileRead::NotPlain) << name;
    EXPECT_EQ(file.systemError, EINVAL) << name;
    EXPECT_EQ(FileKindOf(name), FileKind::Other) << name;
  }
  // Asked after the loop, so that it covers every call made with the pipe's name.
  EXPECT_FALSE(pipe.WasOpened());
  MakeFile("plain.lad", "2\r\n");
  fs::create_symlink("plain.lad", "link.lad");
  EXPECT_EQ(ReadWholeFile("link.lad").bytes, "2\r\n");
  EXPECT_EQ(FileKindOf("link.lad"), FileKind::Plain);
}

TEST_F(FileLayerTest, UsableNameTestLeavesNothingBehindAndNeverTouchesAFile) {
  MakeFile("kept.lad", "stored bytes");
  fs::create_directory("folder.lad");
  EXPECT_TRUE(IsUsableFileName("new.lad"));
  EXPECT_TRUE(IsUsableFileName("kept.lad"));
  EXPECT_FALSE(IsUsableFileName(""));
  EXPECT_FALSE(IsUsableFileName("missing/new.lad"));
  EXPECT_FALSE(IsUsableFileName("folder.lad"));
  // kept.lad is a plain file, so a path through it cannot be created and the probe's open fails.
  EXPECT_FALSE(IsUsableFileName("kept.lad/inside.lad"));
  EXPECT_EQ(FileText("kept.lad"), "stored bytes");
  EXPECT_TRUE(fs::is_directory("folder.lad"));
  // The two entries are kept.lad and folder.lad. A third would mean that new.lad, created by the
  // probe, was not removed.
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileLayerTest, ReadWholeFileReadsPlainFilesWithinTheLimitOnly) {
  // The length 4 is needed because of the zero byte: built from the pointer alone, the string
  // would end after the a.
  MakeFile("bytes.bin", std::string("a\0b\xff", 4));
  MakeFile("big.bin", std::string(10000, 'x'));
  fs::create_directory("folder");
  struct Case {
    const char* name;
    std::size_t limit;
    FileRead result;
    int systemError;
    std::string bytes;
  };
  // With full chunks of 4096, big.bin grows to 4096, 8192 and then 10000 bytes. A limit of 10000
  // passes because only a larger total is refused; 9999 fails at the last chunk, and the 8192
  // bytes already gathered are cleared.
  const Case cases[] = {
      {"bytes.bin", FileSizeLimit, FileRead::Read, 0, std::string("a\0b\xff", 4)},
      {"big.bin", 10000, FileRead::Read, 0, std::string(10000, 'x')},
      {"big.bin", 9999, FileRead::TooLarge, EFBIG, ""},
      {"missing", FileSizeLimit, FileRead::Missing, ENOENT, ""},
      {"bytes.bin/inside", FileSizeLimit, FileRead::Missing, ENOTDIR, ""},
      {"folder", FileSizeLimit, FileRead::NotPlain, EISDIR, ""},
  };
  for (const Case& c : cases) {
    const WholeFile file = ReadWholeFile(c.name, c.limit);
    EXPECT_EQ(file.result, c.result) << c.name << " " << c.limit;
    EXPECT_EQ(file.systemError, c.systemError) << c.name << " " << c.limit;
    EXPECT_EQ(file.bytes, c.bytes) << c.name << " " << c.limit;
  }
  EXPECT_TRUE(ReadWholeFile("folder").directory);
  if (::geteuid() != 0) {  // root reads any file
    ::chmod("bytes.bin", 0);
    // The stat call needs no permission on the file itself, so the failure comes from open, and
    // the result is OpenFailed and not Missing.
    EXPECT_EQ(ReadWholeFile("bytes.bin").result, FileRead::OpenFailed);
  }
}

TEST_F(FileLayerTest, ListDirectoryGivesEveryEntryButTheDots) {
  MakeFile("a.lad");
  MakeFile(".hidden");
  fs::create_directory("sub");
  std::vector<std::string> names = ListDirectory(".");
  // Sorted because readdir promises no order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a.lad", "sub"}));
  EXPECT_EQ(ListDirectory(directory_ + "/sub"), std::vector<std::string>{});
  // A missing directory gives the same empty list as an empty one; FileKindOf is what tells them
  // apart.
  EXPECT_EQ(ListDirectory("missing"), std::vector<std::string>{});
  EXPECT_EQ(FileKindOf("sub"), FileKind::Directory);
  EXPECT_EQ(FileKindOf("missing"), FileKind::Missing);
}

}  // namespace
}  // namespace lcnet
