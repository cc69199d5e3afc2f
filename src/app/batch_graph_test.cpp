/*
 * Tests the --graph command by comparing its files with what the interactive program draws and
 * prints for the same answers. InteractiveScreen types those answers into a scripted console and
 * returns the resulting screen; ExpectPngShows compares it with the PNG pixel by pixel, and a
 * memory port catches the bytes of F6. Other tests call the parser and DrawBatchGraph directly, or
 * start the built program through a shell. Both sides use the program's global state, so the
 * fixture and InteractiveScreen reset it.
 */
#include "app/batch_graph.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "app/batch_input.h"
#include "app/batch_test_support.h"
#include "app/program_state.h"
#include "model/analysis_test_support.h"
#include "model/curve_envelope_test_support.h"
#include "model/curve_points.h"
#include "platform/key_code.h"
#include "platform/printer/page_encoders.h"
#include "platform/printer/page_encoders_test_decoders.h"
#include "platform/graphics/pc_colours.h"
#include "platform/graphics/png_image_test_reader.h"
#include "platform/terminal/scripted_console.h"
#include "platform/printer/test_printer_ports.h"
#include "screens/graph/graph_envelope.h"
#include "screens/graph/graph_session.h"
#include "screens/graph/run_graphs.h"
#include "ui/clock.h"
#include "ui/graph_device.h"

namespace lcnet {
namespace {

// Gives each test a saved five-element low-pass ladder, whose path is in ladder, and a way to get
// the screen a user would see for it.
class BatchGraphTest : public BatchTest {
 protected:
  // The state is reset before and after each test because drawing a graph leaves its ladder in the
  // globals, where the next test would find it.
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
  // The graph screen after the set-up with these keys, as the real program shows it; then the
  // graph keys, each pressed once the key loop has emptied the keyboard, and Esc.
  static Raster InteractiveScreen(const std::string& ladderFile, std::string_view keys,
                                  const std::vector<std::vector<KeyCode>>& graphKeys = {}) {
    ScriptedConsole console;
    SetConsole(&console);
    // The batch command has usually run in this process already. The reset removes its ladder and
    // settings, so the screen comes from the file and the typed keys alone.
    ResetProgramState();
    // Today, so that the printed title holds the date of the batch command's page.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The time of day is fixed at
    // noon, since the page title holds only the date.
    console.SetTime({today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, 12, 0, 0});
    UpdateClock();  // as the parts window shows it before F7
    // RunGraphs takes its ladder and sections from the globals, so they are filled before it
    // starts.
    LoadBatchLadder(ladderFile, TheLadder);
    BuildSections(TheLadder, TheSectionTable);
    console.Type(keys);
    for (const std::vector<KeyCode>& press : graphKeys) {
      console.Idle(1);
      for (const KeyCode key : press) console.Type(key);
    }
    console.Idle(1).Type(Key::Esc);  // the key loop empties the keyboard before it reads
    RunGraphs();
    // A key left over means that the set-up asked fewer questions than the script answers, so the
    // screen would not be the one intended.
    EXPECT_TRUE(console.ScriptUsedUp());
    Raster screen = GraphScreen();
    // The console is a local variable, so the global pointer to it has to be cleared before it
    // goes out of scope.
    SetConsole(nullptr);
    return screen;
  }
  std::string ladder;
};

// Binary mode keeps the printer bytes unchanged. A file that cannot be opened gives an empty
// string, so the tests that compare contents also check the size or compare with bytes known not
// to be empty.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The raster holds palette indices and the PNG holds colours, so each index goes through the
// palette before the comparison. The ASSERT lines leave only this function; the calling test goes
// on after a failure.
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
  // After the first two choices the keys repeat the command's answers: the function A, the start
  // 1K and the stop 10K.
  const Raster screen = InteractiveScreen(ladder, "FHA1K10K");
  ExpectPngShows(png, screen);
  // Something was drawn: the X axis in white.
  EXPECT_EQ(screen.PixelAt(12 + 200, 10 + 414), 15);
}

// The typed 10K, 1M, F, 0 and 3M answer for the bandwidth, the pulse length, the fine curve, the
// start and the stop. The space ends the 0, which has no unit letter to end it.
TEST_F(BatchGraphTest, ATransientGraphIsTheScreenTheSetUpGives) {
  const std::string png = PathOf("step.png");
  const CommandRun run = RunCaptured(RunGraphCommand, {"--graph", ladder, "--function", "U", "--bandwidth", "10k",
                                                       "--pulse-length", "1m", "--fine", "--start", "0",
                                                       "--stop", "3m", "--png", png});
  ASSERT_EQ(run.code, 0) << run.err;
  ExpectPngShows(png, InteractiveScreen(ladder, "THP10K1MF0 3M"));
}

// Asks for all three outputs in one run, so it also shows that making one does not disturb the
// others. The printer is given as a lower case t, while the interactive side types T.
TEST_F(BatchGraphTest, ThePageAndThePrintAreWhatF6PrintsForTheSameGraph) {
  const std::string screenPng = PathOf("screen.png"), pagePng = PathOf("page.png"), print = PathOf("page.prn");
  const CommandRun run = RunCaptured(RunGraphCommand, {"--graph", ladder, "--function", "A", "--start", "1k",
                                                       "--stop", "10k", "--png", screenPng, "--page", pagePng,
                                                       "--print", print, "--printer", "t"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");

  MemoryPrinterPort f6;
  // The port is set before the interactive run, because F6 is pressed inside it, and taken away
  // afterwards, because it is a local variable.
  SetPrinterPort(&f6);
  const Raster screen = InteractiveScreen(ladder, "FHA1K10K", {{Key::F6, 'T', Key::Enter}});
  SetPrinterPort(nullptr);
  ExpectPngShows(screenPng, screen);
  // Guards the next comparison: two empty printouts would be equal as well.
  ASSERT_GT(f6.Bytes().size(), 10000u);
  EXPECT_TRUE(FileBytes(print) == f6.Bytes());

  // The picture of the page is the page the printer prints, dot for dot.
  const PrinterModel& toshiba = *FindPrinterModel(10);
  // The print file is played back into a sheet of dots, which is then compared with the PNG. The
  // two files are made by different encoders, so they agree only if both hold the same page.
  const testing::PrintedSheet sheet = testing::PlayPrinter(toshiba.commands, toshiba.dotsPerInchX,
                                                           toshiba.dotsPerInchY, FileBytes(print), 1440, 1080);
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  EXPECT_TRUE(sheet.endsWithFormFeed);
  const ReadPng page = ReadPngFile(pagePng);
  ASSERT_TRUE(page.ok);
  ASSERT_EQ(page.width, 1440);
  ASSERT_EQ(page.height, 1080);
  // Counting the black dots makes sure that the agreement is not between two blank pages.
  int wrong = 0, dots = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1440; ++x) {
      dots += sheet.At(x, y);
      wrong += !SameColour(page.At(x, y), sheet.At(x, y) ? RgbColour{0, 0, 0} : RgbColour{255, 255, 255});
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(dots, 10000);
}

TEST_F(BatchGraphTest, WithoutAPrinterKeyThePageIsTheGenericPrintersAlone) {
  const std::string page = PathOf("page.png");
  // S is a transient graph without a pulse length, so leaving out --pulse-length is accepted here,
  // whereas U would be refused.
  const CommandRun run = RunCaptured(RunGraphCommand, {"--graph", ladder, "--function", "S", "--bandwidth", "10k",
                                                       "--start", "0", "--stop", "3m", "--page", page});
  ASSERT_EQ(run.code, 0) << run.err;
  const ReadPng read = ReadPngFile(page);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.width, 960);
  EXPECT_EQ(read.height, 432);
  // Counting the entries proves that no screen picture or print file was written beside the page.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(PathOf(""))) ++entries;
  EXPECT_EQ(entries, 2u);  // the ladder and the page
}

TEST_F(BatchGraphTest, ScaleAndRadiansAsGiven) {
  // Only the parser runs here, so x.png is a name that satisfies the need for an output and is
  // never written. The options hold their own strings, so the temporary vector may go once the
  // call returns.
  GraphOptions options = ParseGraphOptions(std::vector<std::string_view>{
      "--graph", ladder, "--function", "G", "--start", "0", "--stop", "2M", "--radians", "--png", "x.png"});
  // With --radians the factor is 1, so 2M stays 2e6 instead of being multiplied by 2 pi.
  EXPECT_EQ(options.stop, 2e6f);
  EXPECT_FALSE(options.hasScale);
  Raster raster;
  BatchLadder loaded;
  LoadBatchLadder(options.fileName, loaded);
  // The session works on this variable by reference, so the values that DrawBatchGraph chose can
  // be read from settings afterwards.
  GraphSettings settings;
  bool radians = false;
  GraphSession session(settings, radians, nullptr);
  DrawBatchGraph(options, loaded, raster, session);
  EXPECT_EQ(settings.scalePerDivision, 1e-6f);  // the delay's scale for a stop above 1e6
  // The start of 0 has been replaced by 1e-10 of the stop, here 2e-4.
  EXPECT_EQ(settings.rangeStart, 1e-10f * 2e6f);
  EXPECT_EQ(settings.markerColumn, 310);
  options = ParseGraphOptions(std::vector<std::string_view>{
      "--graph", ladder, "--function", "V", "--start", "1k", "--stop", "2k", "--scale", "2", "--png", "x.png"});
  EXPECT_EQ(options.scale, 2);
  // Without --radians the start of 1k is taken as hertz and stored as 2000 pi, about 6283 rad/s.
  EXPECT_EQ(options.start, static_cast<float>(2000 * std::numbers::pi));
}

TEST_F(BatchGraphTest, BadArgumentsFilesAndOutputsAreRefusedWithoutAFile) {
  WriteText("bad.lad", "x\r\n");
  const std::string png = PathOf("out.png");
  // Each case has one fault in an otherwise complete command, so a refusal can be put down to that
  // fault. They run from the parser (no output, wrong function, swapped ends, options of the other
  // kind of graph) through loading the ladder to writing the files. For the limit on times, 1600 /
  // 10M is 160 microseconds, and the stop asked for is 400.
  const std::vector<std::vector<std::string>> cases = {
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k"},
      {"--graph", ladder, "--function", "X", "--start", "1k", "--stop", "10k", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "10k", "--stop", "1k", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--fine", "--png", png},
      {"--graph", ladder, "--function", "S", "--start", "0", "--stop", "1m", "--png", png},
      {"--graph", ladder, "--function", "S", "--bandwidth", "1k", "--radians", "--start", "0", "--stop", "1m", "--png", png},
      {"--graph", ladder, "--function", "U", "--bandwidth", "1k", "--start", "0", "--stop", "1m", "--png", png},
      // Past 1600 / bandwidth the curve would be the response wrapped round.
      {"--graph", ladder, "--function", "S", "--bandwidth", "10M", "--start", "0", "--stop", "400u", "--png", png},
      {"--graph", ladder, "--function", "I", "--bandwidth", "1k", "--start", "-2", "--stop", "1", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--scale", "0", "--png", png},
      {"--graph", PathOf("missing.lad"), "--function", "A", "--start", "1k", "--stop", "10k", "--png", png},
      {"--graph", PathOf("bad.lad"), "--function", "A", "--start", "1k", "--stop", "10k", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--png", PathOf("no/dir/out.png")},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--png", png, "--printer", "J"},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--page", png, "--printer", "X"},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--png", png, "--print", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--l-tolerance", "100", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--samples", "100001", "--png", png},
      {"--graph", ladder, "--function", "S", "--bandwidth", "1k", "--start", "0", "--stop", "1m", "--c-tolerance",
       "5", "--png", png},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--page", "", "--png", png},
      // One output that cannot be written: the others are not left either.
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--png", png, "--page",
       PathOf("page.png"), "--print", PathOf("no/dir/out.prn")},
      {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k", "--print", png, "--page",
       PathOf("no/dir/page.png")},
  };
  for (const auto& words : cases) {
    std::string what;
    // Joins the words so that a failure shows the whole command that caused it.
    for (const std::string& word : words) what += word + " ";
    ExpectRefused(RunCaptured(RunGraphCommand, words), what);
    EXPECT_FALSE(std::filesystem::exists(png)) << what;
  }
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(PathOf(""))) ++entries;
  // Counted after all the cases, so a file left by any of them under any name would show.
  EXPECT_EQ(entries, 2u);  // the two ladder files
}

// Checks the exact message for each mistake, each time by adding a few words to a command that
// lacks only its output.
TEST_F(BatchGraphTest, RefusalsSayWhatIsWrong) {
  const std::vector<std::string> graph = {"--graph", ladder, "--function", "A", "--start", "1k", "--stop", "10k"};
  WriteText("old.png", "old");
  // The link's target is relative to the link's own directory, so link.png and old.png are one
  // file under two names. Comparing the texts of the paths would not reveal that.
  std::filesystem::create_symlink("old.png", PathOf("link.png"));
  // The directory has to exist, so that sub/../a.png is a path the file system can follow back to
  // a.png.
  std::filesystem::create_directory(PathOf("sub"));
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "lcnet: --graph needs an output: --png, --page or --print"},
      {{"--png", "a.png", "--printer", "J"}, "lcnet: --printer is for --page and --print only"},
      {{"--page", "a.png", "--printer", "Z"}, "lcnet: --printer must be one of M, R, F, E, L, Q, P, W, N, T, J, not 'Z'"},
      {{"--png", "a.png", "--page", "a.png"}, "lcnet: --png and --page name the same file"},
      {{"--page", "a.prn", "--print", "a.prn"}, "lcnet: --page and --print name the same file"},
      // Other spellings of one place: the file written last would replace the other.
      {{"--png", PathOf("a.png"), "--print", PathOf("./a.png")}, "lcnet: --png and --print name the same file"},
      {{"--page", PathOf("a.png"), "--print", PathOf("sub/../a.png")}, "lcnet: --page and --print name the same file"},
      {{"--png", PathOf("link.png"), "--page", PathOf("old.png")}, "lcnet: --png and --page name the same file"},
      {{"--print="}, "lcnet: --print needs a file name"},
  };
  for (const auto& [more, message] : cases) {
    std::vector<std::string> words = graph;
    words.insert(words.end(), more.begin(), more.end());
    const CommandRun run = RunCaptured(RunGraphCommand, words);
    // The message ends with one newline and nothing else is on the error stream, so a script can
    // rely on a single line and the code 2.
    EXPECT_EQ(run.code, 2) << message;
    EXPECT_EQ(run.err, message + "\n");
  }
}

TEST_F(BatchGraphTest, TheProgramTakesTheGraphLikeEveryBatchCommand) {
  // A bare ladder name gets .lad, --mono may stand anywhere, -h gives the command's lines.
  const CommandRun inDir = RunShell("cd " + dir_.string() + " && " + std::string(LCNET_BINARY) +
                                    " --graph lowpass --mono --function A --start 1k --stop 10k --print page.prn"
                                    " --printer J </dev/null");
  ASSERT_EQ(inDir.code, 0);
  EXPECT_EQ(inDir.out, "");
  const std::string bytes = FileBytes(PathOf("page.prn"));
  ASSERT_GT(bytes.size(), 1000u);
  // The literal is in two parts because E is a hexadecimal digit: written together, the escape
  // would take it in as well.
  EXPECT_EQ(bytes.substr(0, 2), "\x1b" "E") << "a PCL printer is reset first";
  // The form feed ends the page, so the printer ejects the sheet.
  EXPECT_EQ(bytes.back(), '\f');
  const CommandRun help = RunBinary("--graph lowpass -h", dir_);
  EXPECT_EQ(help.code, 0);
  for (const char* word : {"--png", "--page", "--print", "--printer"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // The error stream is joined to the output, so the count of newlines below covers everything the
  // program says. The page itself can be made; it is the print file that has nowhere to go, and
  // a.png must not be left behind alone.
  const CommandRun failed = RunShell("cd " + dir_.string() + " && " + std::string(LCNET_BINARY) +
                                     " --graph lowpass --function A --start 1k --stop 10k --page a.png --print"
                                     " no/dir/a.prn 2>&1");
  EXPECT_EQ(failed.code, 2);
  EXPECT_EQ(std::count(failed.out.begin(), failed.out.end(), '\n'), 1) << failed.out;
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.png")));
}

// Compares the envelope with F4 and F6 of the interactive program, then with a band computed
// independently of the drawing code, first on the screen picture and then on the page.
TEST_F(BatchGraphTest, TheToleranceOptionsDrawTheEnvelopeOfF4OnTheScreenAndThePage) {
  const std::string png = PathOf("envelope.png"), page = PathOf("envelope_page.png"), bare = PathOf("bare.png");
  const std::vector<std::string> graph = {"--graph", ladder, "--function", "A", "--start", "500", "--stop", "1.5k",
                                          "--scale", "5"};
  std::vector<std::string> words = graph;
  const std::string print = PathOf("envelope.prn");
  words.insert(words.end(), {"--l-tolerance", "5", "--c-tolerance", "2", "--samples", "200", "--png", png, "--page",
                             page, "--print", print});
  const CommandRun run = RunCaptured(RunGraphCommand, words);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  words = graph;
  // The same graph without tolerances, page only. It shows later which dots are black because of
  // the envelope.
  words.insert(words.end(), {"--page", bare});
  ASSERT_EQ(RunCaptured(RunGraphCommand, words).code, 0);

  // The screen F4 gives with the same values, and what F6 prints then.
  MemoryPrinterPort f6;
  SetPrinterPort(&f6);
  // F8 sets the 5 per division that the command gets from --scale. The answers to F4 are the 5 and
  // 2 per cent and the 200 samples of the command, and F6 is confirmed without choosing a printer
  // letter, as the command has no --printer.
  const Raster screen = InteractiveScreen(ladder, "FHA500 1.5K",
                                          {{Key::F8, '5', Key::Enter},
                                           {Key::F4, '5', Key::Enter, '2', Key::Enter, '2', '0', '0', Key::Enter},
                                           {Key::F6, Key::Enter, Key::Enter}});
  SetPrinterPort(nullptr);
  ExpectPngShows(png, screen);
  EXPECT_TRUE(FileBytes(print) == f6.Bytes());

  // The band between the least and greatest value of the samples, solved independently.
  GraphOptions options = ParseGraphOptions(std::vector<std::string_view>(words.begin(), words.end()));
  BatchLadder loaded;
  LoadBatchLadder(options.fileName, loaded);
  GraphSettings settings;
  bool radians = false;
  GraphSession session(settings, radians, nullptr);
  Raster raster;
  DrawBatchGraph(options, loaded, raster, session);
  const FrequencyValueContext context{session.device.decibelFactor, session.device.attenReference,
                                      loaded.ladder.rin.value, false};
  // The options are in per cent and these fields are fractions, so 5 and 2 become 0.05 and 0.02.
  tolerance::PartTolerances parts;
  parts.inductance = 0.05;
  parts.capacitance = 0.02;
  const ReadPng picture = ReadPngFile(png), printed = ReadPngFile(page), plain = ReadPngFile(bare);
  ASSERT_TRUE(picture.ok && printed.ok && plain.ok);
  ASSERT_EQ(printed.width, 960);
  // With a range of 500 to 1500 Hz these columns lie at about 902, 999 and 1048 Hz, on both sides
  // of the ladder's 1 kHz.
  for (const int j : {250, 310, 340}) {  // columns of the page's hatching
    const long double start = settings.rangeStart, stop = settings.rangeStop;
    // Column 1 is the start and column 620 the stop, so there are 619 steps between them.
    const long double w = start + (j - 1) * (stop - start) / 619;
    const auto [below, above] = testing_support::IndependentEnvelopeSpread(
        GraphFunction::Attenuation, loaded.ladder, loaded.table, context, w, parts, 200);
    const long double value = session.points[j].value;
    // Row 414 is the value 0, and a division of 5 takes 46 rows upwards: a value of 3 is 27.6
    // rows, rounded to 28, which gives row 386. Rows count downwards, so the greatest value gives
    // the top.
    const int top = static_cast<int>(414 - std::lround((value + above) / 5 * 46));
    const int bottom = static_cast<int>(414 - std::lround((value + below) / 5 * 46));
    // The band has to be several rows high, or the loop below would check next to nothing; the
    // other limit keeps it inside the plot.
    ASSERT_GT(bottom - top, 4) << j;
    ASSERT_LT(bottom, 466) << j;
    int band = 0;
    // The edge rows are left out because rounding may move them by one. Inside, a pixel is either
    // the envelope or the white that is drawn over it; the 12 and 10 lead from the plot to the
    // screen.
    for (int y = top + 1; y < bottom; ++y) {
      const RgbColour c = picture.At(12 + j, 10 + y);
      band += SameColour(c, PcPalette[EnvelopeColour]);
      EXPECT_TRUE(SameColour(c, PcPalette[EnvelopeColour]) || SameColour(c, PcPalette[15])) << j << " " << y;
    }
    // White alone would pass the check in the loop, so at least one pixel must really have the
    // envelope's colour.
    EXPECT_GT(band, 0) << j;
    // Two rows beyond each edge leave room for rounding and still catch a band that is too wide.
    EXPECT_FALSE(SameColour(picture.At(12 + j, 10 + top - 2), PcPalette[EnvelopeColour])) << j;
    EXPECT_FALSE(SameColour(picture.At(12 + j, 10 + bottom + 2), PcPalette[EnvelopeColour])) << j;
    // On the page: the generic printer's plot is 951 x 389 dots from (4, 21).
    const int x = 4 + static_cast<int>(std::lround(j * 951.0 / 620));
    int white = 0;
    for (int y = top + 1; y < bottom; ++y) {
      // Scales the 468 rows of the screen plot to the 389 dots of the page plot: row 414 becomes
      // 344, and with the 21 above the plot it is dot row 365.
      const int py = 21 + static_cast<int>(std::lround(y * 389.0 / 468));
      EXPECT_TRUE(SameColour(printed.At(x, py), RgbColour{0, 0, 0})) << j << " " << y;
      // The page without tolerances must have white where this one is black. Otherwise the black
      // could come from the curve or the grid.
      white += SameColour(plain.At(x, py), RgbColour{255, 255, 255});
    }
    EXPECT_GT(white, 0) << "the page without the envelope, column " << j;
  }
}

// Runs the built program on a phase graph with no terminal for input. Only a readable PNG is asked
// for here; the tests above compare the pixels.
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
