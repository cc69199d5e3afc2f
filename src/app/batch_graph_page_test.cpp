/*
 * Checks the page composer against the interactive F6 printout and against a page drawn directly
 * in a kit. The fixture computes one return loss graph on the graph screen, and Input() turns that
 * session into the page's input, as the batch command does. The remaining tests cover printer
 * keys, files that cannot be written, a damaged font and the form of the date. Files go to the
 * current directory under plain names, and one test counts what is left there.
 */
#include "app/batch_graph_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/batch_output_files.h"
#include "platform/printer/page_encoders_test_decoders.h"
#include "platform/graphics/png_image_test_reader.h"
#include "platform/printer/test_printer_ports.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_printout.h"
#include "screens/graph/graph_test_fixture.h"
#include "ui/clock.h"
#include "ui/frequency_unit.h"

namespace lcnet {
namespace {

// The page written to a file as --page and --print write it.
void WriteGraphPagePicture(const GraphPageInput& input, const GraphPrinter& printer, const std::string& path) {
  WriteBatchOutputFiles({{path, GraphPagePicture(input, printer)}});
}
void WriteGraphPagePrint(const GraphPageInput& input, const GraphPrinter& printer, const std::string& path) {
  WriteBatchOutputFiles({{path, GraphPagePrint(input, printer)}});
}

// A graph computed on the graph screen, as the batch command gets it, and the F6 printout of
// it on a printer port that keeps the bytes.
class BatchGraphPageTest : public GraphTest {
 protected:
  // The clock is updated before anything else because Input() puts the shown date into the page
  // title. The trace offset of 12 makes the graph differ from one with plain settings, so a page
  // that ignored the offset would not match F6.
  BatchGraphPageTest() {
    SetPrinterPort(&port);
    UpdateClock();
    OpenGraphScreen();
    UseFrequencyGraph(GraphFunction::ReturnLoss, 5, 100, 2000, 100).traceOffset = 12;
    RedrawGraph(session);
  }
  ~BatchGraphPageTest() override { SetPrinterPort(nullptr); }

  GraphPageInput Input() const { return ShownGraphPageInput(session, ShownDateText(), 8); }

  MemoryPrinterPort port;
};

TEST_F(BatchGraphPageTest, ThePrintFileHoldsExactlyTheBytesOfF6ForEveryPrinter) {
  for (const char* key : {"m", "Q", "W", "T", "J"}) {
    const GraphPrinter& printer = BatchGraphPrinter(key);
    // Each printer gets a fresh port in place of the fixture's, so the bytes compared are those of
    // one printout only.
    MemoryPrinterPort f6;
    SetPrinterPort(&f6);
    console.Type(printer.key).Type(Key::Enter);
    PrintGraphKey(session);
    // Without a least size, two empty printouts would compare equal and the test would prove
    // nothing.
    ASSERT_GT(f6.Bytes().size(), 1000u);
    WriteGraphPagePrint(Input(), printer, "page.prn");
    EXPECT_TRUE(FileText("page.prn") == f6.Bytes()) << key;
  }
  // The generic printer has no letter to type here, so its bytes are decoded instead: 960 by 432
  // dots at 120 by 72 dots per inch is a sheet of 8 by 6 inches.
  WriteGraphPagePrint(Input(), BatchGraphPrinter(std::nullopt), "generic.prn");
  const testing::PrintedSheet sheet =
      testing::PlayPrinter(PageCommandSet::Epson9Pin, 120, 72, FileText("generic.prn"), 960, 432);
  EXPECT_TRUE(sheet.error.empty()) << sheet.error;
  EXPECT_TRUE(sheet.endsWithFormFeed);
}

TEST_F(BatchGraphPageTest, ThePictureIsThePageOneBlackPixelADot) {
  for (const auto& [key, width, height] : {std::tuple{"", 960, 432}, std::tuple{"T", 1440, 1080}}) {
    // The empty key stands for "no --printer given". It has to become nullopt, because an empty
    // text passed as a key is refused.
    const std::optional<std::string_view> option = *key ? std::optional<std::string_view>(key) : std::nullopt;
    WriteGraphPagePicture(Input(), BatchGraphPrinter(option), "page.png");
    const ReadPng png = ReadPngFile("page.png");
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, width);
    ASSERT_EQ(png.height, height);
    // The same page as the printout's kit composes.
    MemoryPrinterPort unused;
    PrinterGraphics kit(&unused);
    ASSERT_EQ(OpenGraphPage(kit, BatchGraphPrinter(option), ""), PrnOk);
    ASSERT_TRUE(DrawGraphPage(kit, Input()));
    // Wrong pixels are counted and checked once, so a shifted page gives one failure instead of
    // many thousands. The count of dots rules out a blank page matching a blank picture.
    int wrong = 0, dots = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool dot = kit.Page()->PixelAt(x, y) != 0;
        dots += dot;
        wrong += !SameColour(png.At(x, y), dot ? RgbColour{0, 0, 0} : RgbColour{255, 255, 255});
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(dots, 5000);
  }
}

TEST_F(BatchGraphPageTest, APrinterKeyOutsideTheTableIsRefused) {
  // Comparing addresses shows that the entry itself is returned. J is the eleventh letter in the
  // message and has index 11, because entry 0 is the generic printer. The lower case letter also
  // tests the folding.
  EXPECT_EQ(&BatchGraphPrinter("j"), &GraphPrinters[11]);
  for (const char* key : {"X", "JJ", "", "1", "Enter"}) {
    try {
      BatchGraphPrinter(key);
      ADD_FAILURE() << key;
    } catch (const BatchUsageError& error) {
      EXPECT_EQ(error.message, "lcnet: --printer must be one of M, R, F, E, L, Q, P, W, N, T, J, not '" + std::string(key) + "'");
    }
  }
}

TEST_F(BatchGraphPageTest, AFileThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  std::filesystem::create_directory("taken");
  // Two ways to fail: a directory that does not exist, and a name already held by a directory.
  for (const std::string path : {"missing/page", "taken"}) {
    for (const bool picture : {true, false}) {
      try {
        if (picture) {
          WriteGraphPagePicture(Input(), GraphPrinters[0], path);
        } else {
          WriteGraphPagePrint(Input(), GraphPrinters[0], path);
        }
        ADD_FAILURE() << path;
      } catch (const BatchUsageError& error) {
        EXPECT_TRUE(error.message.starts_with("lcnet: cannot write " + path + ": ")) << error.message;
      }
    }
  }
  // Counting all entries also catches a temporary file left under some other name.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1) << "only the directory that was in the way";
  EXPECT_TRUE(std::filesystem::is_empty("taken"));
}

TEST_F(BatchGraphPageTest, ADamagedFontInTheCurrentDirectoryIsReportedAndNothingIsWritten) {
  // The composer looks for the font in the current directory first, so this broken file is the one
  // it reads. GraphPagePrint throws while the argument of the write is still being made, so
  // page.prn is never begun.
  MakeFile("DefFont.GLF", "GLF 1\n");
  try {
    WriteGraphPagePrint(Input(), GraphPrinters[0], "page.prn");
    ADD_FAILURE();
  } catch (const BatchUsageError& error) {
    EXPECT_EQ(error.message, "lcnet: cannot compose the page: Invalid font file.");
  }
  EXPECT_FALSE(std::filesystem::exists("page.prn"));
}

// The pattern allows no leading zero in the day, so "MAR 05, 2024" would fail.
TEST(BatchDateText, IsTheClocksForm) {
  EXPECT_TRUE(std::regex_match(BatchDateText(), std::regex("(JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC) [1-9][0-9]?, [0-9]{4}")));
}

}  // namespace
}  // namespace lcnet
