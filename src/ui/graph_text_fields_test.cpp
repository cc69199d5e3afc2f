#include "ui/graph_text_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

struct Span {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

// The smallest rectangle of the lit pixels within [x1..x2] x [y1..y2] of the screen.
Span LitSpan(const Raster& raster, int x1, int y1, int x2, int y2) {
  Span span;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (raster.PixelAt(x, y) == 0) continue;
      span.left = std::min(span.left, x);
      span.right = std::max(span.right, x);
      span.top = std::min(span.top, y);
      span.bottom = std::max(span.bottom, y);
    }
  }
  return span;
}

// The drawn text that begins at the screen pixel, or nullptr.
const DrawnText* TextAt(const Raster& raster, int x, int y) {
  for (const DrawnText& text : raster.Texts()) {
    if (text.x == x && text.y == y) return &text;
  }
  return nullptr;
}

bool SameViewPort(const ViewPortType& a, const ViewPortType& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.clip == b.clip;
}

class GraphTextFieldsTest : public ScreenTest {
 protected:
  GraphTextFieldsTest() {
    EXPECT_TRUE(EnterGraphMode(device, 50, 50));
    SetUpGraphScreen(device, plot);
  }

  GraphDevice device;
  PlotGeometry plot;
};

TEST_F(GraphTextFieldsTest, PromptLineIsWrittenOverTheBottomOfThePlotAreaAndAnEmptyTextPutsItBack) {
  Raster& screen = GraphScreen();
  const ViewPortType plot = screen.GetViewSettings();
  screen.PutPixel(300, 456, 15);  // plot row 456 (screen 466): above the prompt line
  screen.PutPixel(300, 458, 15);  // plot row 458 (screen 468): the prompt line's first row
  ShowGraphPrompt(screen, "Esc to abort");
  const DrawnText* text = TextAt(screen, 13, 469);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Esc to abort");
  EXPECT_EQ(text->direction, HorizDir);
  EXPECT_TRUE(SameViewPort(screen.GetViewSettings(), plot));
  EXPECT_EQ(screen.PixelAt(312, 466), 15);
  EXPECT_EQ(screen.PixelAt(312, 468), 0);

  ShowGraphPrompt(screen, "Esc to abort, 50%");  // a prompt after a prompt covers the same graph
  ShowGraphPrompt(screen, "");
  const Span back = LitSpan(screen, 12, 468, 628, 478);
  EXPECT_EQ(back.left, 312);  // the plot's pixel under the prompt, and nothing of the prompt
  EXPECT_EQ(back.right, 312);
  EXPECT_EQ(back.top, 468);
  EXPECT_EQ(back.bottom, 468);
  EXPECT_EQ(TextAt(screen, 13, 469), nullptr);
  EXPECT_EQ(screen.PixelAt(633, 478), 15);  // the frame beside the prompt line stays

  // Where the graph was drawn anew under the prompt, the line is cleared, the prompt's letters
  // with it; what was drawn there after the prompt went away stays.
  ShowGraphPrompt(screen, "Esc to abort");
  screen.PutPixel(400, 460, 15);  // plot row 460: under the prompt's letters' rows
  ShowGraphPrompt(screen, "");
  EXPECT_TRUE(LitSpan(screen, 12, 468, 628, 478).Empty());
  EXPECT_EQ(TextAt(screen, 13, 469), nullptr);
  screen.PutPixel(500, 460, 15);
  ShowGraphPrompt(screen, "");
  EXPECT_EQ(screen.PixelAt(512, 470), 15);
}

TEST_F(GraphTextFieldsTest, PromptLineClipsAtItsEndShortOfTheFrame) {
  Raster& screen = GraphScreen();
  ShowGraphPrompt(screen, std::string(80, 'M'));
  const Span lit = LitSpan(screen, 12, 468, 632, 478);  // inside the frame
  EXPECT_EQ(lit.left, 13);
  EXPECT_LE(lit.right, 628);
  EXPECT_GE(lit.right, 620);
  EXPECT_TRUE(LitSpan(screen, 629, 468, 632, 478).Empty());
}

TEST_F(GraphTextFieldsTest, TopFieldsStandSideBySideAndCutAtFifteenCharacters) {
  Raster& screen = GraphScreen();
  const ViewPortType plot = screen.GetViewSettings();
  const std::string start = "Start 1.0kHz";
  ShowTopField(screen, 0, start);
  ShowTopField(screen, static_cast<std::uint16_t>(screen.TextWidth(start)), " Stop 2.0kHz");
  ASSERT_NE(TextAt(screen, 8, 0), nullptr);
  EXPECT_EQ(TextAt(screen, 8, 0)->text, start);
  ASSERT_NE(TextAt(screen, 104, 0), nullptr);
  EXPECT_EQ(TextAt(screen, 104, 0)->text, " Stop 2.0kHz");
  EXPECT_TRUE(SameViewPort(screen.GetViewSettings(), plot));

  ShowTopField(screen, 310, "Ret Loss 12.345dB");
  ASSERT_NE(TextAt(screen, 318, 0), nullptr);
  EXPECT_EQ(TextAt(screen, 318, 0)->text, "Ret Loss 12.345");
  EXPECT_TRUE(LitSpan(screen, 439, 0, 639, 8).Empty());
  // The field's last pixel column is the first of a sixteenth character: it is cut whole,
  // without a sliver of it.
  EXPECT_TRUE(LitSpan(screen, 318 + 15 * 8, 0, 318 + 15 * 8, 8).Empty());
  ShowTopField(screen, 0, "Start 0.0008pSec");
  EXPECT_EQ(TextAt(screen, 8, 0)->text, "Start 0.0008pSe");
  EXPECT_TRUE(LitSpan(screen, 8 + 15 * 8, 0, 8 + 15 * 8, 8).Empty());

  // A field beyond the screen's edge draws nothing, and above all clears nothing.
  screen.PutPixel(100, 100, 15);
  ShowTopField(screen, 600, "Beyond");
  EXPECT_EQ(screen.PixelAt(112, 110), 15);
  EXPECT_TRUE(LitSpan(screen, 600, 0, 639, 8).Empty());
  EXPECT_TRUE(SameViewPort(screen.GetViewSettings(), plot));

  // A new text in the field replaces the old one whole.
  ShowTopField(screen, 310, "Marker ");
  EXPECT_EQ(TextAt(screen, 318, 0)->text, "Marker ");
  EXPECT_LT(LitSpan(screen, 318, 0, 438, 8).right, 318 + 6 * 8);
}

TEST_F(GraphTextFieldsTest, SideLabelIsWrittenUpwardsCentredInTheMarginAndLeavesTheSettingsAsFound) {
  Raster& screen = GraphScreen();
  screen.SetTextStyle(DefaultFont, HorizDir, 2);
  screen.SetTextJustify(RightText, BottomText);
  const TextSettingsType text = screen.GetTextSettings();
  const ViewPortType plot = screen.GetViewSettings();

  ShowSideLabel(screen, "Scale : 100Deg/div");  // 18 characters: 144 pixels upwards
  EXPECT_TRUE(SameViewPort(screen.GetViewSettings(), plot));
  const TextSettingsType after = screen.GetTextSettings();
  EXPECT_EQ(after.font, text.font);
  EXPECT_EQ(after.direction, text.direction);
  EXPECT_EQ(after.charSize, text.charSize);
  EXPECT_EQ(after.horiz, text.horiz);
  EXPECT_EQ(after.vert, text.vert);

  ASSERT_EQ(screen.Texts().size(), 1u);
  EXPECT_EQ(screen.Texts()[0].text, "Scale : 100Deg/div");
  EXPECT_EQ(screen.Texts()[0].direction, VertDir);
  const Span lit = LitSpan(screen, 0, 0, 10, 479);
  EXPECT_GE(lit.left, 0);
  EXPECT_LE(lit.right, 9);
  // Centred on (4, 235) of the margin, that is screen row 244.
  EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 9 + (479 - 9) / 2, 4.0);
  EXPECT_NEAR(lit.bottom - lit.top, 144, 8);

  // A shorter label replaces the longer one whole.
  ShowSideLabel(screen, "Scale : 0.5/div");
  const Span shorter = LitSpan(screen, 0, 0, 10, 479);
  EXPECT_NEAR(shorter.bottom - shorter.top, 120, 8);
  EXPECT_EQ(screen.Texts().size(), 1u);
}

}  // namespace
}  // namespace lcnet
