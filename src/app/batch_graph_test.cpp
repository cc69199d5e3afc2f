#include "app/batch_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "app/batch_input.h"
#include "app/batch_test_support.h"
#include "app/program_state.h"
#include "model/analysis_test_support.h"
#include "model/curve_points.h"
#include "platform/key_code.h"
#include "platform/pc_colours.h"
#include "platform/png_image_test_reader.h"
#include "platform/scripted_console.h"
#include "screens/graph/graph_state.h"
#include "screens/graph/run_graphs.h"
#include "ui/graph_device.h"

namespace lcnet {
namespace {

class BatchGraphTest : public BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    ResetProgramState();
    ladder = Save(testing_support::Butterworth5(50, 2 * std::numbers::pi_v<long double> * 1000), "lowpass.lad");
  }
  void TearDown() override {
    ResetProgramState();
    SetConsole(nullptr);
    BatchTest::TearDown();
  }
  // The graph screen after the set-up with these keys, as the real program shows it.
  static Raster InteractiveScreen(const std::string& ladderFile, std::string_view keys) {
    ScriptedConsole console;
    SetConsole(&console);
    ResetProgramState();
    LoadBatchLadder(ladderFile, TheLadder);
    BuildSections(TheLadder, TheSectionTable);
    console.Type(keys);
    console.Idle(1).Type(Key::Esc);  // the key loop empties the keyboard before it reads
    RunGraphs();
    EXPECT_TRUE(console.ScriptUsedUp());
    Raster screen = GraphScreen();
    SetConsole(nullptr);
    return screen;
  }
  std::string ladder;
};

void ExpectPngShows(const std::string& png, const Raster& screen) {
  const ReadPng read = ReadPngFile(png);
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.width, 640);
  ASSERT_EQ(read.height, 480);
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!SameColour(read.At(x, y), PcPalette[screen.PixelAt(x, y)])) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(BatchGraphTest, TheFrequencyGraphIsTheScreenTheSetUpGives) {
  const std::string png = PathOf("atten.png");
  const CommandRun run = RunCaptured(RunGraphCommand, {"--graph", ladder, "--function", "A", "--start", "1k",
                                                       "--stop", "10k", "--png", png});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const Raster screen = InteractiveScreen(ladder, "FHA1K10K");
  ExpectPngShows(png, screen);
  // Something was drawn: the X axis in white.
  EXPECT_EQ(screen.PixelAt(12 + 200, 10 + 414), 15);
}

TEST_F(BatchGraphTest, ATransientGraphIsTheScreenTheSetUpGives) {
  const std::string png = PathOf("step.png");
  const CommandRun run = RunCaptured(RunGraphCommand, {"--graph", ladder, "--function", "U", "--bandwidth", "10k",
                                                       "--pulse-length", "1m", "--fine", "--start", "0",
                                                       "--stop", "3m", "--png", png});
  ASSERT_EQ(run.code, 0) << run.err;
  ExpectPngShows(png, InteractiveScreen(ladder, "THP10K1MF0 3M"));
}

TEST_F(BatchGraphTest, ScaleAndRadiansAsGiven) {
  GraphOptions options = ParseGraphOptions(std::vector<std::string_view>{
      "--graph", ladder, "--function", "G", "--start", "0", "--stop", "2M", "--radians", "--png", "x.png"});
  EXPECT_EQ(options.stop, 2e6f);
  EXPECT_FALSE(options.hasScale);
  Raster raster;
  DrawBatchGraph(options, raster);
  EXPECT_EQ(TheGraphSettings.scalePerDivision, 1e-6f);  // the delay's scale for a stop above 1e6
  EXPECT_EQ(TheGraphSettings.rangeStart, 1e-10f * 2e6f);
  EXPECT_EQ(TheGraphSettings.markerColumn, 310);
  options = ParseGraphOptions(std::vector<std::string_view>{
      "--graph", ladder, "--function", "V", "--start", "1k", "--stop", "2k", "--scale", "2", "--png", "x.png"});
  EXPECT_EQ(options.scale, 2);
  EXPECT_EQ(options.start, static_cast<float>(2000 * std::numbers::pi));
}

TEST_F(BatchGraphTest, BadArgumentsFilesAndOutputsAreRefusedWithoutAFile) {
  WriteText("bad.lad", "x\r\n");
  const std::string png = PathOf("out.png");
  const std::vector<std::vector<std::string>> cases = {
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k"},
      {"--graph", ladder, "--function", "X", "--start", "1k", "--stop", "10k", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "10k", "--stop", "1k", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--fine", "--png", png},
      {"--graph", ladder, "--function", "S", "--start", "0", "--stop", "1m", "--png", png},
      {"--graph", ladder, "--function", "S", "--bandwidth", "1k", "--radians", "--start", "0", "--stop", "1m", "--png", png},
      {"--graph", ladder, "--function", "U", "--bandwidth", "1k", "--start", "0", "--stop", "1m", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--scale", "0", "--png", png},
      {"--graph", PathOf("missing.lad"), "--function", "A", "--start", "1k", "--stop", "10k", "--png", png},
      {"--graph", PathOf("bad.lad"), "--function", "A", "--start", "1k", "--stop", "10k", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--png", PathOf("no/dir/out.png")},
  };
  for (const auto& words : cases) {
    std::string what;
    for (const std::string& word : words) what += word + " ";
    ExpectRefused(RunCaptured(RunGraphCommand, words), what);
    EXPECT_FALSE(std::filesystem::exists(png)) << what;
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(PathOf(""))) ++entries;
  EXPECT_EQ(entries, 2u);  // the two ladder files
}

TEST_F(BatchGraphTest, TheProgramWritesThePictureWithoutATerminal) {
  const std::string png = PathOf("phase.png");
  const CommandRun run = RunBinary("--graph " + ladder + " --function P --start 10 --stop 20k --png " + png +
                                       " </dev/null",
                                   dir_);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(ReadPngFile(png).ok);
  const CommandRun help = RunBinary("--help", dir_);
  EXPECT_NE(help.out.find("--graph"), std::string::npos);
}

}  // namespace
}  // namespace lcnet
