/*
 * Writes pictures into a scratch directory and reads them back to check pixels, error values and
 * what is left on disk. The fixture makes the directory fresh for each test and removes it
 * afterwards, so counting its entries reveals stray temporary files.
 */
#include "app/png_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/png_image_test_reader.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("lcnet_png_" + std::to_string(::getpid()));
    // An earlier run with the same process id may have left files, which would upset the entry
    // count.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(PngFileTest, WritesTheScreenAndThePageAndReplacesAnOldFile) {
  Raster screen(64, 48);
  screen.SetColor(14);
  screen.Rectangle(0, 0, 63, 47);
  const std::string path = (dir_ / "screen.png").string();
  { std::ofstream(path) << "old"; }
  // Starts at -1 so that the 0 below proves a success also sets the value.
  int error = -1;
  ASSERT_TRUE(WriteRasterPngFile(path, screen, &error));
  EXPECT_EQ(error, 0);
  const ReadPng back = ReadPngFile(path);
  ASSERT_TRUE(back.ok);
  // The corner (63, 47) is on the drawn outline and has colour 14; (1, 1) is just inside it and
  // keeps the background colour 0.
  EXPECT_TRUE(SameColour(back.At(63, 47), PcPalette[14]));
  EXPECT_TRUE(SameColour(back.At(1, 1), PcPalette[0]));

  Raster page(96, 43);
  // The last dot of the page, so a row or column lost at the edge would show.
  page.PutPixel(95, 42, 1);
  const std::string pagePath = (dir_ / "page.png").string();
  ASSERT_TRUE(WritePagePngFile(pagePath, page));
  const ReadPng pageBack = ReadPngFile(pagePath);
  ASSERT_TRUE(pageBack.ok);
  EXPECT_EQ(pageBack.bitDepth, 1);
  // On the page a set dot is black and the rest is white paper, unlike the screen, where 0 is the
  // PC background colour.
  EXPECT_TRUE(SameColour(pageBack.At(95, 42), (RgbColour{0, 0, 0})));
  EXPECT_TRUE(SameColour(pageBack.At(0, 0), (RgbColour{255, 255, 255})));
  EXPECT_EQ(Entries(), 2u);  // no temporary file stays behind
}

TEST_F(PngFileTest, AFailureLeavesNoFile) {
  const Raster page(10, 10);
  int error = 0;
  // The parent directory does not exist, so there is nowhere to put the file.
  EXPECT_FALSE(WritePagePngFile((dir_ / "missing" / "page.png").string(), page, &error));
  EXPECT_EQ(error, ENOENT);
  // A directory in the target's place cannot be replaced by a file; it must survive, still empty.
  fs::create_directory(dir_ / "taken.png");
  EXPECT_FALSE(WritePagePngFile((dir_ / "taken.png").string(), page, &error));
  EXPECT_EQ(error, EISDIR);
  if (::geteuid() != 0) {  // root writes into a read-only directory all the same
    fs::create_directory(dir_ / "locked");
    ::chmod((dir_ / "locked").c_str(), 0555);
    EXPECT_FALSE(WritePagePngFile((dir_ / "locked" / "page.png").string(), page, &error));
    // Mode 0555 still allows listing, so the check works while the directory is locked. Write
    // permission comes back afterwards because TearDown has to delete it.
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    ::chmod((dir_ / "locked").c_str(), 0755);
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_TRUE(fs::is_empty(dir_ / "taken.png"));
}

}  // namespace
}  // namespace lcnet
