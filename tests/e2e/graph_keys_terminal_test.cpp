// The graph key loop of the real program in tmux, under each terminal type it meets there:
// every marker, trace, axis and rotation key, as tmux sends it and, where tmux has no name for
// it, as xterm sends it (keypad 5 and Ctrl+keypad 5 with Num Lock off), checked by its effect
// on the marker read-out, the offset label and the X axis of the text presenter's picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "model/eng_number.h"
#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// The plot of a 640 x 480 screen: 620 columns, 46 pixels a division; the default attenuation
// and phase (in degrees) scales.
constexpr int Width = 620;
constexpr int Centre = Width / 2;
constexpr int RowStep = 46;
constexpr long double AttenScale = 10;
constexpr long double PhaseScale = 100;
constexpr long double Pi = 3.141592653589793238462643383279502884L;
constexpr long double StartHz = 10e6;
constexpr long double StopHz = 100e6;

// The frequency label of plot column j (1..Width) of the 10 MHz to 100 MHz range.
std::string FreqText(int column) {
  const long double start = static_cast<float>(StartHz * 2 * Pi);
  const long double stop = static_cast<float>(StopHz * 2 * Pi);
  const long double x = start + (column - 1) * (stop - start) / (Width - 1);
  return "Freq " + FormatFrequency(static_cast<float>(x), false);
}

std::string OffsetLabel(int pixels) {
  return "Offset " + std::string(FormatEngValue(static_cast<float>(-pixels * AttenScale / RowStep))) + "dB";
}

// The text of the top line from `head` up to the first braille cell (or the end of the line).
std::string FieldText(const std::string& line, const std::string& head) {
  const std::size_t start = line.find(head);
  if (start == std::string::npos) return {};
  const std::size_t end = line.find('\xe2', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The number of a read-out such as "Atten 12.345dB"; NaN when there is none.
double ReadOutValue(const std::string& line, const std::string& head) {
  const std::string text = FieldText(line, head);
  double value = 0;
  if (text.empty() || std::sscanf(text.c_str() + head.size(), "%lf", &value) != 1) return NAN;
  return value;
}

// The screen row (from 1) of the X axis: the row inside the frame whose cells carry dots all
// across the plot (a curve or a tick crosses a row in a few cells only); 0 when there is none.
int AxisRow(const ScreenCells& cells) {
  int best = 0;
  int bestCount = 0;
  for (int row = 2; row < static_cast<int>(cells.size()); ++row) {
    int count = 0;
    for (int column = 4; column <= 77; ++column) {
      const std::string& glyph = TmuxSession::CellAt(cells, column, row).glyph;
      if (glyph != " " && glyph != "\u2800") ++count;
    }
    if (count > bestCount) {
      bestCount = count;
      best = row;
    }
  }
  return bestCount >= 50 ? best : 0;
}

// What a key press sends: a key as tmux names it, or bytes as a terminal sends them.
struct Press {
  std::string tmuxName;
  std::string bytes;
};
Press Named(const std::string& name) { return {name, {}}; }
Press Bytes(const std::string& bytes) { return {{}, bytes}; }

class GraphKeysTerminal : public ::testing::TestWithParam<std::string> {
 protected:
  GraphKeysTerminal()
      : session(80, 25,
                "cd " + ShellQuote(dir.Path().string()) +
                    " && while [ ! -e go ]; do sleep 0.01; done; TERM=" + GetParam() +
                    " LCNET_GRAPHICS=text exec " + ShellQuote(LCNET_BINARY) + " shunt") {}

  void SetUp() override {
    // A shunt capacitor between 50-ohm terminations: the attenuation rises steadily from 10 MHz
    // to 100 MHz, so every marker column has its own read-out and the curve runs clear of the axis.
    std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
    Go(dir.Path());
    ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
    ASSERT_NO_FATAL_FAILURE(AskForFrequencyGraph(session, "a", "10M", "100M"));
    ASSERT_TRUE(MarkerAt(Centre)) << session.Screen();
  }

  std::string TopLine() const { return session.Row(1); }

  void Send(const Press& press) const {
    if (!press.tmuxName.empty()) {
      session.SendKeys({press.tmuxName});
      return;
    }
    std::vector<std::string> arguments = {"send-keys", "-t", "0", "-H"};
    for (const unsigned char byte : press.bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", byte);
      arguments.emplace_back(hex);
    }
    session.Tmux(arguments);
  }

  bool MarkerAt(int column) const {
    const std::string expected = FreqText(column);
    return session.WaitUntil([&] { return FieldText(TopLine(), "Freq ") == expected; });
  }

  TemporaryDirectory dir;
  TmuxSession session;
};

TEST_P(GraphKeysTerminal, MarkerKeysMoveTheMarkerAndItsReadOut) {
  const struct {
    const char* what;
    Press press;
    int column;
  } steps[] = {
      {"Right", Named("Right"), Centre + 1},
      {"Left", Named("Left"), Centre},
      {"Ctrl+Right", Named("C-Right"), Centre + 10},
      {"Ctrl+Left", Named("C-Left"), Centre},
      {"Home", Named("Home"), 3},
      {"Left at the left end", Named("Left"), 3},
      {"Right from the left end", Named("Right"), 4},
      {"End", Named("End"), Width - 3},
      {"Ctrl+Right at the right end", Named("C-Right"), Width - 3},
      {"digit 5", Named("5"), Centre},
      {"End again", Named("End"), Width - 3},
      {"keypad 5 in tmux", Named("KP5"), Centre},
      {"Ctrl+Left", Named("C-Left"), Centre - 10},
      {"keypad 5 of xterm, Num Lock off", Bytes("\x1b[E"), Centre},
      {"Home again", Named("Home"), 3},
      {"keypad 5 of xterm in application mode", Bytes("\x1bOE"), Centre},
      {"Ctrl+Right of xterm", Bytes("\x1b[1;5C"), Centre + 10},
  };
  int shown = Centre;
  for (const auto& step : steps) {
    Send(step.press);
    EXPECT_TRUE(MarkerAt(step.column)) << step.what << ":\n" << session.Screen();
    // A key that leaves the marker where it was changes nothing to wait for, and the key loop
    // empties the keyboard buffer before it reads: the next key must not come before the
    // program has taken this one.
    if (step.column == shown) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shown = step.column;
  }
}

TEST_P(GraphKeysTerminal, TraceKeysMoveTheCurveAndMakeTheReadOutRelative) {
  const double value = ReadOutValue(TopLine(), "Atten ");
  ASSERT_FALSE(std::isnan(value)) << session.Screen();
  const double pixel = static_cast<double>(AttenScale / RowStep);
  auto readOutIs = [&](double expected, double tolerance) {
    return session.WaitUntil([&] { return std::fabs(ReadOutValue(TopLine(), "Atten ") - expected) <= tolerance; });
  };

  session.SendKeys({"Up"});
  EXPECT_TRUE(Shows(session, OffsetLabel(1))) << session.Screen();
  EXPECT_TRUE(readOutIs(value + pixel, 0.0015)) << session.Screen();
  session.SendKeys({"Down"});
  EXPECT_TRUE(Gone(session, "Offset ")) << session.Screen();
  EXPECT_TRUE(readOutIs(value, 0.0005)) << session.Screen();
  session.SendKeys({"C-Up"});
  EXPECT_TRUE(Shows(session, OffsetLabel(10))) << session.Screen();
  EXPECT_TRUE(readOutIs(value + 10 * pixel, 0.0015)) << session.Screen();
  session.SendKeys({"C-Down"});
  EXPECT_TRUE(Gone(session, "Offset ")) << session.Screen();
  // Ctrl+Home makes the marker's point the reference: the read-out is 0 to within a pixel.
  session.SendKeys({"C-Home"});
  EXPECT_TRUE(Shows(session, "Offset ")) << session.Screen();
  EXPECT_TRUE(readOutIs(0, pixel / 2 + 0.001)) << session.Screen();
}

TEST_P(GraphKeysTerminal, AxisKeysMoveTheAxisAndLeaveTheReadOut) {
  const std::string readOut = FieldText(TopLine(), "Atten ");
  ASSERT_FALSE(readOut.empty()) << session.Screen();
  const int bottom = AxisRow(session.Cells());
  ASSERT_GT(bottom, 18) << session.Screen();  // nine divisions down
  auto axisRowIs = [&](auto condition) { return session.WaitUntil([&] { return condition(AxisRow(session.Cells())); }); };

  session.SendKeys({"PPage"});
  EXPECT_TRUE(axisRowIs([&](int row) { return row > 0 && row < bottom; })) << session.Screen();
  session.SendKeys({"NPage"});
  EXPECT_TRUE(axisRowIs([&](int row) { return row == bottom; })) << session.Screen();
  // Ctrl+keypad 5 as xterm sends it with Num Lock off (tmux passes it on): the axis at
  // mid-height, five divisions down of the 25 rows.
  Send(Bytes("\x1b[1;5E"));
  EXPECT_TRUE(axisRowIs([&](int row) { return row >= 12 && row <= 14; })) << session.Screen();
  EXPECT_EQ(FieldText(TopLine(), "Atten "), readOut) << session.Screen();
}

TEST_P(GraphKeysTerminal, RotationKeysTiltAPhaseCurveAndUndo) {
  session.SendKeys({"F9"});
  ASSERT_TRUE(Shows(session, "Plot Atten(A)")) << session.Screen();
  session.SendText("p");
  ASSERT_TRUE(session.WaitUntil([&] { return !std::isnan(ReadOutValue(TopLine(), "Phase ")); })) << session.Screen();
  const double phase = ReadOutValue(TopLine(), "Phase ");
  // A tenth of a division over the width, at the centre column.
  const double tenth = static_cast<double>(Centre * (PhaseScale / 10 / Width));
  const struct {
    const char* what;
    Press press;
    double tenths;
  } steps[] = {
      {"Shift+Up", Named("S-Up"), 1},
      {"Shift+Up", Named("S-Up"), 2},
      {"Shift+Down", Named("S-Down"), 1},
      {"Shift+Down", Named("S-Down"), 0},
      {"Ctrl+Shift+Up", Named("C-S-Up"), 10},
      {"Ctrl+Shift+Down", Named("C-S-Down"), 0},
      {"digit 8", Named("8"), 1},
      {"digit 2", Named("2"), 0},
      {"Ctrl+Shift+Down of xterm", Bytes("\x1b[1;6B"), -10},
      {"Ctrl+Shift+Up of xterm", Bytes("\x1b[1;6A"), 0},
  };
  for (const auto& step : steps) {
    Send(step.press);
    const double expected = phase + step.tenths * tenth;
    EXPECT_TRUE(session.WaitUntil([&] { return std::fabs(ReadOutValue(TopLine(), "Phase ") - expected) < 0.01; }))
        << step.what << ": " << expected << "\n" << session.Screen();
  }
}

TEST_P(GraphKeysTerminal, FunctionKeysOpenTheirDialoguesAndEscLeaves) {
  // The key loop empties the keyboard buffer before it reads a key, so each key waits for the
  // screen of the one before it.
  session.SendKeys({"F1"});
  EXPECT_TRUE(Shows(session, "Control Commands")) << session.Screen();
  session.SendKeys({"NPage"});
  EXPECT_TRUE(Shows(session, "Pg Up, Pg Dn     - Move X axis with Trace")) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(Gone(session, "Control Commands")) << session.Screen();
  const struct {
    const char* key;
    const char* prompt;
  } dialogues[] = {
      {"F8", "Enter new Scale Value"},
      {"F7", "Enter Start Frequency"},
      {"F9", "Plot Atten(A)"},
      {"F4", "Envelope, L tolerance % : "},
  };
  for (const auto& dialogue : dialogues) {
    session.SendKeys({dialogue.key});
    EXPECT_TRUE(Shows(session, dialogue.prompt)) << dialogue.key << ":\n" << session.Screen();
    session.SendKeys({"Escape"});
    EXPECT_TRUE(Gone(session, dialogue.prompt)) << dialogue.key << ":\n" << session.Screen();
  }
  session.SendKeys({"Right"});
  EXPECT_TRUE(MarkerAt(Centre + 1)) << "the graph keys still work:\n" << session.Screen();
  session.SendKeys({"F2"});
  EXPECT_TRUE(session.WaitUntil([&] {
    const auto file = dir.Path() / "shunt.GRF";
    return std::filesystem::exists(file) && std::filesystem::file_size(file) == 40;
  }));
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; })) << session.Screen();
}

TEST_P(GraphKeysTerminal, F4DrawsTheEnvelopeAndZeroTolerancesRemoveIt) {
  const std::string shown = "Envelope: min to max of 200 samples, L 0 %, C 5 %";
  session.SendKeys({"F4"});
  EXPECT_TRUE(Shows(session, "Envelope, L tolerance % : ")) << session.Screen();
  session.SendKeys({"Enter", "5", "Enter", "200", "Enter"});
  EXPECT_TRUE(Shows(session, shown)) << session.Screen();
  session.SendKeys({"Right"});
  EXPECT_TRUE(MarkerAt(Centre + 1)) << "the marker reads the curve:\n" << session.Screen();
  session.SendKeys({"F4", "0", "Enter", "0", "Enter"});
  EXPECT_TRUE(Gone(session, "Envelope")) << session.Screen();
}

INSTANTIATE_TEST_SUITE_P(Terminals, GraphKeysTerminal,
                         ::testing::Values(std::string("xterm-256color"), std::string("tmux-256color"),
                                           std::string("screen")),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace lcnet::e2e
