/*
 * Checks the page encoders by a round trip: a page of dots is encoded, its bytes are joined in
 * sending order, a decoder plays the printer on them, and the resulting sheet is compared with the
 * page dot by dot. The parameterised tests do this for each listed printer code, with a large
 * page, odd sizes, a blank page and a job stopped early. Two plain tests pin down what the round
 * trip cannot tell: the exact bytes of one band and the entries of the printer table.
 */
#include "platform/printer/page_encoders.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/printer/page_encoders_test_decoders.h"

namespace lcnet {
namespace {

using testing::PrintedSheet;

std::string Joined(const EncodedPage& page) {
  std::string bytes = page.head;
  for (const std::string& piece : page.pieces) bytes += piece;
  return bytes + page.tail;
}

// Plays the printer of `model` on the bytes, on a sheet of the page's size.
PrintedSheet Print(const PrinterModel& model, std::string_view bytes, int width, int height) {
  // The sheet takes its resolution from the printer table while the dot-matrix decoder takes
  // pitches from the commands, so a disagreement between the two shows up as an error or misplaced
  // dots.
  return testing::PlayPrinter(model.commands, model.dotsPerInchX, model.dotsPerInchY, bytes, width, height);
}

// A page with something in every corner and edge, full rows and columns, a blank stretch of
// several bands, and scattered dots.
std::vector<std::uint8_t> TestPage(int width, int height, unsigned seed) {
  std::vector<std::uint8_t> dots(static_cast<std::size_t>(width) * height, 0);
  // A dot is stored as 15 rather than 1 because any value but 0 has to print.
  auto set = [&](int x, int y) { dots[static_cast<std::size_t>(y) * width + x] = 15; };
  // The generator's sequence is fixed by the standard, so a seed gives the same page on every run.
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool blankStretch = y > height / 3 && y < height / 3 + 60;
      if (!blankStretch && random() % 7 == 0) set(x, y);
    }
  for (int x = 0; x < width; ++x) set(x, 0), set(x, height - 1);
  for (int y = 0; y < height; ++y) set(0, y), set(width - 1, y);
  for (int y = 0; y < height; y += 3) set(width / 2, y);
  return dots;
}

void ExpectSheetIsPage(const PrintedSheet& sheet, const std::vector<std::uint8_t>& page, int width, int height) {
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  int wrong = 0;
  // `wrong` rises on each mismatch but only the first five are reported: 8 wrong dots give 5
  // messages and a final count of 8.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (sheet.At(x, y) != (page[static_cast<std::size_t>(y) * width + x] != 0) && wrong++ < 5)
        ADD_FAILURE() << "dot at " << x << "," << y;
  EXPECT_EQ(wrong, 0);
}

const int PrinterCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100};

class EveryPrinter : public ::testing::TestWithParam<int> {};

TEST_P(EveryPrinter, PrintsEveryDotOfAnEightBySixInchPageWhereThePageHasItAndEndsWithAFormFeed) {
  const PrinterModel* model = FindPrinterModel(GetParam());
  ASSERT_NE(model, nullptr);
  // At 120 x 72 this is 960 x 432 dots, or 54 bands of 8 pins; 960 is 0x03C0, so both count bytes
  // matter.
  const int width = 8 * model->dotsPerInchX, height = 6 * model->dotsPerInchY;
  const auto page = TestPage(width, height, static_cast<unsigned>(GetParam()));
  const std::string bytes = Joined(EncodePage(model->commands, {page.data(), width, height}));
  const PrintedSheet sheet = Print(*model, bytes, width, height);
  ExpectSheetIsPage(sheet, page, width, height);
  EXPECT_EQ(sheet.formFeeds, 1);
  EXPECT_TRUE(sheet.endsWithFormFeed);
  // The PCL decoder does not track these two settings. 1080 / 6 = 180 units of 1/1080 inch is the
  // 1/6 inch spacing the decoder starts with.
  if (model->commands != PageCommandSet::HpPcl) {
    EXPECT_EQ(sheet.lineSpacingAtEnd, 1080 / 6) << "the line spacing is put back";
    EXPECT_FALSE(sheet.unidirectionalAtEnd);
  }
}

TEST_P(EveryPrinter, APageOfOddSizeAndABlankPagePrintExactly) {
  const PrinterModel* model = FindPrinterModel(GetParam());
  ASSERT_NE(model, nullptr);
  // These sizes leave the last band partly filled: 53 rows end with 5 in the last band for 8 and
  // 24 pins alike, 25 rows with 1. In PCL, 37 columns take 5 bytes with 3 bits unused.
  for (const auto& [width, height] : {std::pair{37, 53}, std::pair{1, 1}, std::pair{200, 25}}) {
    const auto page = TestPage(width, height, 7);
    const PrintedSheet sheet = Print(*model, Joined(EncodePage(model->commands, {page.data(), width, height})), width, height);
    ExpectSheetIsPage(sheet, page, width, height);
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(width) * height, 0);
    const EncodedPage encoded = EncodePage(model->commands, {blank.data(), width, height});
    const PrintedSheet blankSheet = Print(*model, Joined(encoded), width, height);
    ExpectSheetIsPage(blankSheet, blank, width, height);
    EXPECT_TRUE(blankSheet.endsWithFormFeed);
  }
}

TEST_P(EveryPrinter, StoppingBetweenPiecesStillEndsThePage) {
  const PrinterModel* model = FindPrinterModel(GetParam());
  ASSERT_NE(model, nullptr);
  const int width = 8 * model->dotsPerInchX, height = 6 * model->dotsPerInchY;
  const auto page = TestPage(width, height, 3);
  const EncodedPage encoded = EncodePage(model->commands, {page.data(), width, height});
  ASSERT_GT(encoded.pieces.size(), 4u);
  // Two pieces reach at most 48 rows down, far from the bottom row, which TestPage fills.
  std::string bytes = encoded.head + encoded.pieces[0] + encoded.pieces[1] + encoded.tail;
  const PrintedSheet sheet = Print(*model, bytes, width, height);
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  EXPECT_TRUE(sheet.endsWithFormFeed);
  EXPECT_EQ(sheet.formFeeds, 1);
  EXPECT_TRUE(sheet.At(0, 0));
  EXPECT_FALSE(sheet.At(0, height - 1)) << "nothing of the page after the stop";
}

// The suffix makes names such as Code100; GoogleTest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Printers, EveryPrinter, ::testing::ValuesIn(PrinterCodes),
                         [](const auto& info) { return "Code" + std::to_string(info.param); });

TEST(PageEncoders, BlankColumnsOnTheRightAreNotSent) {
  const int width = 960, height = 8;
  std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height, 0);
  page[3] = 1;  // one dot in column 3 of the top row
  const EncodedPage encoded = EncodePage(PageCommandSet::Epson9Pin, {page.data(), width, height});
  ASSERT_EQ(encoded.pieces.size(), 1u);
  // Columns 0 to 3 are sent, so the count is 4 and the last byte is 0x80, the top pin. The length
  // 10 is given because the text holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(encoded.pieces[0], std::string("\x1bL\x04\x00\x00\x00\x00\x80\r\n", 10));
}

TEST(PageEncoders, TheTableHasTheResolutionsOfThePrinters) {
  struct Case {
    int code, mode, x, y;
  };
  for (const Case c : {Case{0, 11, 120, 72}, Case{5, 11, 120, 72}, Case{6, 14, 120, 180}, Case{7, 11, 120, 72},
                       Case{8, 13, 120, 120}, Case{9, 14, 120, 180}, Case{10, 16, 180, 180}, Case{100, 15, 150, 150}}) {
    const PrinterModel* model = FindPrinterModel(c.code);
    ASSERT_NE(model, nullptr) << c.code;
    EXPECT_EQ(model->mode, c.mode) << c.code;
    EXPECT_EQ(model->dotsPerInchX, c.x) << c.code;
    EXPECT_EQ(model->dotsPerInchY, c.y) << c.code;
  }
  // 11 is a graphics mode in the table but no printer's code, so the lookup must not match on
  // modes.
  EXPECT_EQ(FindPrinterModel(11), nullptr);
  EXPECT_EQ(FindPrinterModel(-1), nullptr);
}

}  // namespace
}  // namespace lcnet
