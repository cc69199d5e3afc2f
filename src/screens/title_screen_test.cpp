/*
 * Checks the pauses, the pictures and the leftover key of the title screen. The console subclass
 * copies the cells at two moments while the screen runs, because later drawing wipes them before
 * the tests can look.
 */
#include "screens/title_screen.h"

#include <vector>

#include "ui/keyboard.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

// Keeps the screen when the long logo pause begins and when the program first waits for a
// key, and every pause asked for.
class TitleWatchingConsole : public ScriptedConsole {
 public:
  // The copy is taken before time passes. The 1900 has to match the logo pause of the title
  // screen, or logo stays blank.
  void Sleep(int milliseconds) override {
    pauses.push_back(milliseconds);
    if (milliseconds == 1900) {
      logo = Cells();
      shapeDuringLogo = Shape();
    }
    ScriptedConsole::Sleep(milliseconds);
  }
  // A timeout of zero counts as a mere poll; the first call with another timeout is taken as the
  // wait for a key, and later ones leave the picture alone.
  bool ReadKey(KeyPress& key, int timeoutMs) override {
    if (timeoutMs != 0 && !sawWait) {
      sawWait = true;
      waiting = Cells();
    }
    return ScriptedConsole::ReadKey(key, timeoutMs);
  }
  static std::uint8_t Char(const ScreenImage& image, int column, int row) {
    return image[Console::CellOffset(column, row)];
  }
  // A cell is two bytes, the character and then its attribute.
  static std::uint8_t Attr(const ScreenImage& image, int column, int row) {
    return image[Console::CellOffset(column, row) + 1];
  }
  static std::string Text(const ScreenImage& image, int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(Char(image, column + i, row));
    return text;
  }

  std::vector<int> pauses;
  ScreenImage logo{}, waiting{};
  CursorShape shapeDuringLogo = 0;
  bool sawWait = false;
};

class TitleScreenTest : public ::testing::Test {
 protected:
  TitleScreenTest() {
    SetConsole(&console);
    ResetProgramState();
  }
  // This body runs before the console member is destroyed, so the program lets go of the pointer
  // while the object still exists.
  ~TitleScreenTest() override { SetConsole(nullptr); }

  void ExpectClearScreenWithTheKeyWaiting() {
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(console.RowText(row), std::string(80, ' '));
    EXPECT_EQ(console.Shape(), InsertCursor);
    // Reading 'q' here shows that the title screen waited for the key without consuming it.
    EXPECT_EQ(ReadRawKey(), 'q');
  }
  void ExpectTextsWhileWaiting() {
    ASSERT_TRUE(console.sawWait);
    const ScreenImage& w = console.waiting;
    const std::string subtitle = " A Network Analysis Program for LC Ladder Filters";
    EXPECT_EQ(console.Text(w, 15, 10, 49), subtitle);
    EXPECT_EQ(console.Attr(w, 15, 10), 0x0B);
    EXPECT_EQ(console.Attr(w, 63, 10), 0x0B);
    EXPECT_EQ(console.Text(w, 26, 24, 27), " Press any key to continue ");
    EXPECT_EQ(console.Attr(w, 27, 24), 0x8E);
    EXPECT_EQ(console.Attr(w, 51, 24), 0x8E);
    EXPECT_EQ(console.Char(w, 40, 8), ' ');  // the logo is gone
  }

  TitleWatchingConsole console;
};

TEST_F(TitleScreenTest, WithoutAKeyShowsTheLogoPausesAndWaits) {
  console.Idle(10000).Type('q');
  ShowTitleScreen();
  const std::vector<int> expected = {15, 15, 15, 15, 15, 1900, 1000};
  EXPECT_EQ(console.pauses, expected);
  // The pauses add up to 75 + 1900 + 1000 = 2975 ms; waiting for the key takes the clock on to
  // 10000.
  EXPECT_EQ(console.ElapsedMs(), 10000);
  EXPECT_EQ(console.shapeDuringLogo, HiddenCursor);
  const ScreenImage& logo = console.logo;
  EXPECT_EQ(console.Char(logo, 1, 1), 0xC9);
  EXPECT_EQ(console.Char(logo, 80, 24), 0xBC);
  EXPECT_EQ(console.Attr(logo, 1, 1), 0x0E);
  int blocks = 0;
  for (int row = 2; row <= 23; ++row) {
    for (int column = 2; column <= 79; ++column) {
      const std::uint8_t c = console.Char(logo, column, row);
      if (c == ' ') continue;
      ++blocks;
      EXPECT_TRUE(c == 0xDB || c == 0xDC || c == 0xDF) << column << "," << row;
      EXPECT_TRUE(row >= 5 && row <= 11) << column << "," << row;
      EXPECT_EQ(console.Attr(logo, column, row), 0x0B) << column << "," << row;
    }
  }
  // The letters hold 113 block cells. Without this floor an empty picture would pass the loop
  // above.
  EXPECT_GT(blocks, 60);
  ExpectTextsWhileWaiting();
  ExpectClearScreenWithTheKeyWaiting();
}

TEST_F(TitleScreenTest, AKeyDuringTheLogoSkipsThePausesAndStaysForTheNextScreen) {
  console.Type('q');
  ShowTitleScreen();
  // The letter pauses do not look at the keyboard, so a waiting key leaves 5 x 15 = 75 ms.
  const std::vector<int> letterPausesOnly = {15, 15, 15, 15, 15};
  EXPECT_EQ(console.pauses, letterPausesOnly);
  EXPECT_EQ(console.ElapsedMs(), 75);
  ExpectClearScreenWithTheKeyWaiting();
}

}  // namespace
}  // namespace lcnet
