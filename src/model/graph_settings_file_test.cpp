/*
 * Checks naming, kind test, search and placement on plain byte strings first, then the same rules
 * through SaveGraphSettings and LoadGraphSettings on real files. Records are built by Settings and
 * flattened by RecordBytes, so expected file contents are written as concatenations such as a + s.
 * Whole settings are compared through EncodeGraphSettings, which covers the stored fields at once.
 */
#include "model/graph_settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "screens/file_test_fixture.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

TEST(SettingsFileNameTest, TheLadderNameWithGrf) {
  EXPECT_EQ(SettingsFileName("filters/LOWPASS.LAD"), "filters/LOWPASS.GRF");
  EXPECT_EQ(SettingsFileName("LOWPASS"), "LOWPASS.GRF");
  // A ladder that already ends in .GRF gets a second extension, so its settings file does not take
  // the ladder's own name.
  EXPECT_EQ(SettingsFileName("FILTER.GRF"), "FILTER.GRF.GRF");
}

// Takes a char, not a GraphFunction, so that letters outside the enum such as 'X' can be stored;
// the fields not passed keep their defaults.
GraphSettings Settings(char function, float scale = 10.0f) {
  GraphSettings s;
  s.function = static_cast<GraphFunction>(function);
  s.scalePerDivision = scale;
  return s;
}

std::string RecordBytes(const GraphSettings& s) {
  const GraphSettingsRecord record = EncodeGraphSettings(s);
  // Built from iterators, not as a C string, since the record holds zero bytes.
  return std::string(record.begin(), record.end());
}

TEST(SettingsMatchModeTest, FrequencyAndTransientKinds) {
  EXPECT_TRUE(SettingsMatchMode(Settings('A'), false));
  EXPECT_FALSE(SettingsMatchMode(Settings('A'), true));
  EXPECT_TRUE(SettingsMatchMode(Settings('M'), true));
  EXPECT_FALSE(SettingsMatchMode(Settings('M'), false));
  // 'X' is of neither kind, so a mismatch in one mode does not imply a match in the other.
  EXPECT_FALSE(SettingsMatchMode(Settings('X'), false));
  EXPECT_FALSE(SettingsMatchMode(Settings('X'), true));
}

// The parser on bytes alone: the first complete record of the kind; a cut record is none.
TEST(FindGraphSettingsTest, TakesTheFirstCompleteRecordOfTheKind) {
  // Scales 2, 3 and 4 tell which record was found; 1 is the preset that a failed search must
  // leave. In s + a + v the frequency search skips s at 0 and takes a at 40 before v at 80.
  const std::string a = RecordBytes(Settings('A', 2)), v = RecordBytes(Settings('V', 3));
  const std::string s = RecordBytes(Settings('S', 4));
  const struct {
    std::string bytes;
    bool transient;
    bool found;
    float scale;
  } cases[] = {
      {s + a + v, false, true, 2}, {s + a, true, true, 4},  {a + v, true, false, 1},
      {s.substr(0, 39), true, false, 1}, {"", false, false, 1}, {a + s.substr(0, 20), true, false, 1},
  };
  for (const auto& c : cases) {
    GraphSettings found = Settings('G', 1);
    EXPECT_EQ(FindGraphSettings(c.bytes, c.transient, found), c.found) << c.bytes.size();
    EXPECT_EQ(found.scalePerDivision, c.scale) << c.bytes.size();
  }
}

TEST(SettingsFileBytesTest, RecordGoesWhereItsKindIsOrAfterTheOther) {
  const std::string a = RecordBytes(Settings('A'));
  const std::string s = RecordBytes(Settings('S'));
  const std::string p = RecordBytes(Settings('P', 100));
  const std::string x = RecordBytes(Settings('X'));
  EXPECT_EQ(SettingsFileBytes("", false, Settings('A')), a);
  EXPECT_EQ(SettingsFileBytes(a, true, Settings('S')), a + s);
  EXPECT_EQ(SettingsFileBytes(a + s, false, Settings('P', 100)), p + s);
  EXPECT_EQ(SettingsFileBytes(s, false, Settings('A')), s + a);
  EXPECT_EQ(SettingsFileBytes(s + a, false, Settings('P', 100)), s + p);
  // A first record of neither kind is kept; the record goes after it.
  EXPECT_EQ(SettingsFileBytes(x, false, Settings('A')), x + a);
  // No complete record: written from offset 0.
  EXPECT_EQ(SettingsFileBytes(std::string(39, 'Q'), false, Settings('A')), a);
  // Bytes after the record written stay as they were.
  EXPECT_EQ(SettingsFileBytes(a + s + "tail", false, Settings('P', 100)), p + s + "tail");
  // The 44 bytes grow to 80, and the record at offset 40 overwrites the four letters of the cut
  // tail.
  EXPECT_EQ(SettingsFileBytes(s + "half", false, Settings('A')), s + a);
}

class SettingsFileTest : public FileTest {};

TEST_F(SettingsFileTest, SavesGrowTheFileTo40Then80BytesAndReplaceTheirKind) {
  ASSERT_TRUE(SaveGraphSettings("F.GRF", false, Settings('A')).ok);
  EXPECT_EQ(FileText("F.GRF").size(), 40u);
  // Bytes 11 to 14 are 10.0f, 0x41200000 with the low byte first, and byte 15 is the function. The
  // literal is split because \x41 would otherwise take the A as another hex digit, and the length
  // 5 keeps the leading zeros.
  EXPECT_EQ(FileText("F.GRF").substr(11, 5), std::string("\x00\x00\x20\x41" "A", 5));
  ASSERT_TRUE(SaveGraphSettings("F.GRF", true, Settings('U', 0.2f)).ok);
  EXPECT_EQ(FileText("F.GRF").size(), 80u);
  ASSERT_TRUE(SaveGraphSettings("F.GRF", false, Settings('V', 0.5f)).ok);
  ASSERT_TRUE(SaveGraphSettings("F.GRF", true, Settings('I', 0.1f)).ok);
  EXPECT_EQ(FileText("F.GRF"), RecordBytes(Settings('V', 0.5f)) + RecordBytes(Settings('I', 0.1f)));
  // Four saves leave one directory entry, so no temporary file stays behind.
  EXPECT_EQ(EntryCount(), 1u);
}

// The second frequency save must land at offset 40, leaving the transient record before it byte
// for byte.
TEST_F(SettingsFileTest, TransientFirstKeepsItAtOffsetZero) {
  ASSERT_TRUE(SaveGraphSettings("F.GRF", true, Settings('S', 0.2f)).ok);
  ASSERT_TRUE(SaveGraphSettings("F.GRF", false, Settings('A')).ok);
  const std::string before = FileText("F.GRF");
  ASSERT_TRUE(SaveGraphSettings("F.GRF", false, Settings('G', 1e-6f)).ok);
  const std::string after = FileText("F.GRF");
  ASSERT_EQ(after.size(), 80u);
  EXPECT_EQ(after.substr(0, 40), before.substr(0, 40));
  EXPECT_EQ(after.substr(40), RecordBytes(Settings('G', 1e-6f)));
}

TEST_F(SettingsFileTest, LoadFindsTheRecordOfTheCurrentKind) {
  GraphSettings wanted = Settings('R');
  wanted.markerColumn = 17;
  wanted.reserved2 = 9;
  MakeFile("F.GRF", RecordBytes(Settings('I', 0.1f)) + RecordBytes(wanted));
  GraphSettings read;
  ASSERT_TRUE(LoadGraphSettings("F.GRF", false, read));
  EXPECT_EQ(EncodeGraphSettings(read), EncodeGraphSettings(wanted));
  ASSERT_TRUE(LoadGraphSettings("F.GRF", true, read));
  EXPECT_EQ(read.function, GraphFunction::Impulse);
}

TEST_F(SettingsFileTest, NothingIsOfferedWithoutACompleteRecordOfTheKind) {
  // The preset is itself of the frequency kind, so its survival shows that a miss writes nothing,
  // not even defaults.
  const GraphSettings untouched = Settings('V', 0.5f);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"shorter than a record", RecordBytes(Settings('A')).substr(0, 39)},
      {"only the other kind", RecordBytes(Settings('S'))},
      {"neither kind", RecordBytes(Settings('Z')) + RecordBytes(Settings('\0'))},
      {"the kind cut short", RecordBytes(Settings('S')) + RecordBytes(Settings('A')).substr(0, 30)},
  };
  for (const auto& c : cases) {
    MakeFile("F.GRF", c.bytes);
    GraphSettings read = untouched;
    EXPECT_FALSE(LoadGraphSettings("F.GRF", false, read)) << c.what;
    EXPECT_EQ(EncodeGraphSettings(read), EncodeGraphSettings(untouched)) << c.what;
  }
  GraphSettings read;
  EXPECT_FALSE(LoadGraphSettings("MISSING.GRF", false, read));
}

TEST_F(SettingsFileTest, EmptyFileIsWrittenFromOffsetZero) {
  MakeFile("F.GRF");
  ASSERT_TRUE(SaveGraphSettings("F.GRF", true, Settings('M', 0.2f)).ok);
  EXPECT_EQ(FileText("F.GRF"), RecordBytes(Settings('M', 0.2f)));
}

TEST_F(SettingsFileTest, FailedSaveReportsAndLeavesNothing) {
  // The parent directory does not exist, so the save cannot create its file; the entry count of 0
  // shows that it does not create the directories either.
  const SettingsSaveResult result = SaveGraphSettings("no/such/dir/F.GRF", false, Settings('A'));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.systemError, 0);
  EXPECT_EQ(EntryCount(), 0u);
}

TEST_F(SettingsFileTest, ANonPlainFileIsNeverOpenedNorReplaced) {
  // Opening a FIFO for reading normally blocks until a writer appears, so a load that did so would
  // hang here. The type checks at the end show that neither entry was replaced by a file.
  ASSERT_EQ(::mkfifo("P.GRF", 0600), 0);
  std::filesystem::create_directory("D.GRF");
  for (const char* name : {"P.GRF", "D.GRF"}) {
    GraphSettings read;
    EXPECT_FALSE(LoadGraphSettings(name, false, read)) << name;
    EXPECT_FALSE(SaveGraphSettings(name, false, Settings('A')).ok) << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo("P.GRF"));
  EXPECT_TRUE(std::filesystem::is_directory("D.GRF"));
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(SettingsFileTest, ASavedRecordReadsBackEqual) {
  GraphSettings saved = Settings('G', 1e-6f);
  saved.radiansFlag = 1;
  // A column left of the plot fails SettingsMakeSense, yet it is saved and loaded here: these
  // calls select by kind and do not apply the sense check.
  saved.markerColumn = -5;
  saved.rangeStart = 3e4f;
  saved.rangeStop = 6e6f;
  saved.axisShift = 184;
  saved.reserved1 = 0xFFFF;
  saved.traceOffset = -12;
  saved.offsetValue = 2.6e-7f;
  ASSERT_TRUE(SaveGraphSettings("F.GRF", false, saved).ok);
  GraphSettings read;
  ASSERT_TRUE(LoadGraphSettings("F.GRF", false, read));
  EXPECT_EQ(EncodeGraphSettings(read), EncodeGraphSettings(saved));
  EXPECT_FALSE(LoadGraphSettings("F.GRF", true, read));
}

}  // namespace
}  // namespace lcnet
