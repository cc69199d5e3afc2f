#include "platform/printer/stroke_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "model/named_pipe_test_support.h"
#include "platform/graphics/raster_test_picture.h"
#include "platform/printer/stroke_font_test_files.h"

namespace lcnet {
namespace {

TEST(StrokeFont, TheBuiltFontHasEveryPrintableAsciiCharacter) {
  const std::optional<StrokeFont> font = ParseStrokeFont(BuiltFontText());
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->top, -12);
  EXPECT_EQ(font->baseline, 9);
  for (int code = 32; code <= 126; ++code) {
    const StrokeGlyph& glyph = font->glyphs[code];
    EXPECT_TRUE(glyph.present) << code;
    EXPECT_GT(glyph.right - glyph.left, 0) << code;
    EXPECT_EQ(glyph.strokes.empty(), code == ' ') << code;
  }
  EXPECT_FALSE(font->glyphs[200].present);
}

TEST(StrokeFont, ADamagedFileIsRefused) {
  const std::string good = "GLF 1\n# comment\nmetrics -12 9 16\n32 -8 8\n65 -9 9 0,-12 -8,9 ; -5,2 5,2\nend 2\n";
  ASSERT_TRUE(ParseStrokeFont(good).has_value());
  const std::string damaged[] = {
      "",
      good.substr(0, good.size() / 2),                                       // cut short
      "GLF 2\nmetrics -12 9 16\n32 -8 8\nend 1\n",                           // unknown version
      "GLF 1\nmetrics -12 9 16\n32 -8 8\nend 2\n",                           // wrong count
      "GLF 1\nmetrics -12 9 16\n32 -8 8\n65 -9 9 0,-12 x,9\nend 2\n",        // not a number
      "GLF 1\nmetrics -12 9 16\n32 -8 8\n65 -9 9 0,-12 500,9\nend 2\n",      // far out
      "GLF 1\nmetrics -12 9 16\n32 -8 8\n65 -9 9 0,-12 ;\nend 2\n",          // empty stroke
      "GLF 1\nmetrics -12 9 16\n32 -8 8\n32 -8 8\nend 2\n",                  // a code twice
      "GLF 1\nmetrics -12 9 16\n65 -9 9 0,-12 -8,9\nend 1\n",                // no blank
      "GLF 1\nmetrics 9 -12 16\n32 -8 8\nend 1\n",                           // metrics upside down
      "GLF 1\nmetrics -12 9 16\n32 -8 8\nend 1\n33 -5 5 0,0\n",              // after the end
      "\x89PNG\r\n",
  };
  for (const std::string& text : damaged) EXPECT_FALSE(ParseStrokeFont(text).has_value()) << text;
}

TEST(StrokeFont, AFileDamagedAnywhereIsReadSafely) {
  const std::string good = BuiltFontText();
  std::mt19937 random(12);
  const char replacements[] = {'\n', ' ', ';', ',', '-', '0', '9', 'x', '\0', '#'};
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = good;
    for (int change = 0; change < 3; ++change) {
      text[random() % text.size()] = replacements[random() % std::size(replacements)];
    }
    if (round % 4 == 0) text.resize(random() % text.size());
    const std::optional<StrokeFont> font = ParseStrokeFont(text);
    if (!font) continue;
    ++accepted;
    // Whatever is accepted draws without leaving the raster.
    Raster raster(120, 40);
    StrokeTextStyle style;
    style.size = 200;
    DrawStrokeText(raster, *font, style, -50, -30, std::string(good.data(), 60));
  }
  EXPECT_GT(accepted, 0);  // some changes keep a valid font (a digit for a digit)
  EXPECT_LT(accepted, 400);
}

TEST(StrokeFont, IsLookedForInEachDirectoryInTurn) {
  const ScratchDirectory empty("lcnet_font_empty"), good("lcnet_font_good"), bad("lcnet_font_bad");
  good.Write(StrokeFontFileName, BuiltFontText());
  bad.Write(StrokeFontFileName, BuiltFontText().substr(0, 3000));
  StrokeFont font;
  EXPECT_EQ(LoadStrokeFont({empty.Path()}, font), FontLoad::NotFound);
  EXPECT_EQ(LoadStrokeFont({empty.Path(), good.Path()}, font), FontLoad::Loaded);
  EXPECT_TRUE(font.glyphs['A'].present);
  // The first file found counts, even a damaged one.
  EXPECT_EQ(LoadStrokeFont({bad.Path(), good.Path()}, font), FontLoad::Invalid);
  // A named pipe of the font's name is never opened (that would wait for a writer).
  const ScratchDirectory piped("lcnet_font_pipe");
  const NamedPipeForTest pipe(piped.Path() + "/" + StrokeFontFileName);
  ASSERT_TRUE(pipe.Made());
  EXPECT_EQ(LoadStrokeFont({piped.Path(), good.Path()}, font), FontLoad::Invalid);
  EXPECT_FALSE(pipe.WasOpened());
  // The program's own directory holds the one the build made.
  const std::vector<std::string> fallbacks = StrokeFontFallbackDirectories();
  ASSERT_EQ(fallbacks.size(), 3u);
  EXPECT_EQ(fallbacks[0], BuiltFontDirectory());
  EXPECT_EQ(fallbacks[1], BuiltFontDirectory() + "/../share/lcnet");
  EXPECT_EQ(fallbacks[2].substr(fallbacks[2].size() - 12), "/share/lcnet");
}

TEST(StrokeFont, TextsAreSizedAndTurnedAndJustified) {
  const StrokeFont font = *ParseStrokeFont(BuiltFontText());
  // Size 40: one font unit a dot down, 2 dots across (dots twice as high as wide).
  StrokeTextStyle style;
  style.size = 40;
  style.aspect = 2.0;
  Raster raster(200, 100);
  raster.SetColor(1);
  DrawStrokeText(raster, font, style, 10, 10, "H");  // H: -7..7 across, -12..9 down
  EXPECT_EQ(LitArea(raster), (RasterRect{10 + 2 * (-7 + 11), 10, 10 + 2 * (7 + 11), 10 + 21}));
  EXPECT_EQ(StrokeTextExtent(font, style, "H"), (std::pair<double, double>{44.0, 28.0}));

  // Upwards, left and bottom justified: the text stands on the point, its top to the left.
  raster.ClearDevice();
  style.direction = VertDir;
  style.vert = BottomText;
  DrawStrokeText(raster, font, style, 10, 90, "H");
  // H's strokes lie 4 to 18 units along its advance of 22, from y = 90 upwards.
  EXPECT_EQ(LitArea(raster), (RasterRect{10, 90 - 18, 10 + 2 * 21, 90 - 4}));

  // Right and centre justified: the text ends at the point and is centred on it down.
  raster.ClearDevice();
  style.direction = HorizDir;
  style.horiz = RightText;
  style.vert = CenterText;
  DrawStrokeText(raster, font, style, 150, 50, "HH");
  const RasterRect lit = LitArea(raster);
  EXPECT_EQ(lit.right, 150 - 2 * 4);  // the advance of H ends 4 units right of its stroke
  EXPECT_EQ(lit.top, 50 - 14);
  EXPECT_EQ(lit.bottom, 50 - 14 + 21);
}

TEST(StrokeFont, AnXorTextDrawnTwiceLeavesNothing) {
  const StrokeFont font = *ParseStrokeFont(BuiltFontText());
  Raster raster(300, 60);
  raster.SetColor(1);
  raster.Line(0, 20, 299, 20);
  const std::vector<std::uint8_t> before = raster.Pixels();
  raster.SetWriteMode(XorPut);
  StrokeTextStyle style;
  style.size = 30;
  for (int pass = 0; pass < 2; ++pass) DrawStrokeText(raster, font, style, 5, 5, "Offset=-1.5dB #&@");
  EXPECT_EQ(raster.Pixels(), before);

  // Once on blank paper, exclusive-or draws what copying draws: no joint cancels out.
  Raster copied(300, 60), flipped(300, 60);
  copied.SetColor(1);
  flipped.SetColor(1);
  flipped.SetWriteMode(XorPut);
  DrawStrokeText(copied, font, style, 5, 5, "AXB08");
  DrawStrokeText(flipped, font, style, 5, 5, "AXB08");
  EXPECT_EQ(flipped.Pixels(), copied.Pixels());
}

}  // namespace
}  // namespace lcnet
