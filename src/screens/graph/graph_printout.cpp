/*
 * Lets the user pick and confirm a printer over the shown graph, then has the printer kit compose
 * the page and send it. A choice counts only when a ready printer is confirmed with Enter; Esc
 * stands for no print. Composing and sending both look for Esc at the keyboard, and a failed kit
 * call ends on the prompt line. The session carries the line step from the first box to the
 * second. Each box saves the screen beneath it before its first stroke and puts it back at the
 * end.
 */
#include "screens/graph/graph_printout.h"

#include <cmath>
#include <string>
#include <utility>

#include "model/ladder.h"
#include "screens/graph/graph_box.h"
#include "screens/graph/graph_page.h"
#include "ui/clock.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"
#include "ui/printer_ready.h"
#include "ui/start_state.h"

namespace lcnet {

namespace {

constexpr int SelectBoxColumns = 42, SelectBoxLines = 16;
constexpr int ProgressBoxColumns = 22, ProgressBoxLines = 3;
constexpr int FirstPrinterLine = 3;
constexpr int ChosenPrinterLine = 5, ReadyLine = 9, EscLine = 11;

// In the boxes' line step (the session's, in pixels), set by SelectPrinter; the progress box
// of the print that follows is sized by it too.
int LinesToPixels(double lineStep, double lines) { return static_cast<int>(std::lround(lines * lineStep)); }

double LineStepFor(const Raster& screen, int height) { return screen.TextHeight("M") * height / 160.0; }

// The box is the viewport: cleared, its outline drawn on its border, texts left and top.
void DrawEmptyBox(Raster& screen) {
  const ViewPortType box = screen.GetViewSettings();
  screen.ClearViewPort();
  // Coordinates count from the viewport's own corner and its borders are inclusive: a box from 124
  // to 460 has its right edge at 336.
  screen.Rectangle(0, 0, box.x2 - box.x1, box.y2 - box.y1);
}

void PrepareDrawing(Raster& screen, int colour) {
  screen.SetColor(colour);
  screen.SetLineStyle(SolidLn, 0, NormWidth);
  screen.SetTextStyle(DefaultFont, HorizDir, 1);
  screen.SetTextJustify(LeftText, TopText);
}

void SelectBox(Raster& screen, const RasterRect& box) {
  screen.SetViewPort(box.left, box.top, box.right, box.bottom, true);
}

// The rule follows one text height below the title, not one line step: with a step of 23.4 and
// 8-pixel text they start at 23 and 31.
void WriteHeading(Raster& screen, double lineStep, std::string_view title, std::string_view rule) {
  screen.OutTextXY(0, LinesToPixels(lineStep, 1), title);
  screen.OutTextXY(0, LinesToPixels(lineStep, 1) + screen.TextHeight("M"), rule);
}

// The printout's abort check: a waiting key is read, Esc stops, any other key is dropped.
bool EscPressed() { return KeyPressed() && ReadRawKey() == Key::Esc; }

// The kit's error on the prompt line until Esc; what the prompt line showed comes back. A
// printer that failed says why when the channel can tell (a command that could not start).
void ShowKitError(Raster& screen, int code) {
  const ViewPortType line = GraphAreasOf(screen).promptLine;
  SavedGraphArea under(screen, {line.x1, line.y1, line.x2, line.y2});
  // The channel is asked for its reason on the two printer codes alone; for another code, or an
  // empty reason, the kit's own text is shown.
  const std::string problem =
      code == PrnNotResponding || code == PrnPrinterProblem ? PrinterProblem() : std::string();
  ShowGraphPrompt(screen, std::string(PrinterGraphicsError) + " " + (problem.empty() ? PrnErrorText(code) : problem) +
                  " - Press Esc");
  while (ReadRawKey() != Key::Esc) {
  }
  under.PutBack();
}

}  // namespace

KeyCode SelectPrinter(GraphSession& session, int width, int height) {
  Raster& screen = session.Screen();
  const double lineStep = session.printBoxLineStep = LineStepFor(screen, height);
  const auto LineY = [lineStep](double lines) { return LinesToPixels(lineStep, lines); };
  const int left = width / 5, top = height / 10;
  const RasterRect box{left, top, left + SelectBoxColumns * screen.TextWidth("M"), top + LineY(SelectBoxLines)};
  SavedGraphArea under(screen, box);
  PrepareDrawing(screen, session.device.drawColour);
  SelectBox(screen, box);

  DrawEmptyBox(screen);
  WriteHeading(screen, lineStep, SelectPrinterTitle, SelectPrinterRule);
  KeySet keys{Key::Esc};
  for (std::size_t i = 0; i < GraphPrinters.size(); ++i) {
    screen.OutTextXY(0, LineY(FirstPrinterLine + static_cast<int>(i)), GraphPrinters[i].menuLine);
    keys.Add(GraphPrinters[i].key);
  }
  const KeyCode key = ReadKeyInQuiet(keys);

  DrawEmptyBox(screen);
  WriteHeading(screen, lineStep, SelectedPrinterTitle, SelectedPrinterRule);
  if (PrinterReady()) {
    screen.OutTextXY(0, LineY(ReadyLine), PressEnterWhenReady);
    screen.OutTextXY(0, LineY(EscLine), EscToExit);
  } else {
    screen.OutTextXY(0, LineY(ReadyLine), PrinterNotReady);
    const std::string problem = PrinterProblem();
    // The reason takes the line of the Esc hint, which is not drawn in this case.
    if (!problem.empty()) screen.OutTextXY(0, LineY(EscLine), "  " + problem);
  }
  const GraphPrinter* chosen = FindGraphPrinter(key);
  if (chosen != nullptr) screen.OutTextXY(0, LineY(ChosenPrinterLine), chosen->chosenLine);

  // Esc at the menu finds no printer and skips the second question. Otherwise a confirming Enter
  // returns the printer's key and not itself: T, then Enter, gives T.
  KeyCode result = Key::Esc;
  if (chosen != nullptr) {
    const KeySet confirm = PrinterReady() ? KeySet{Key::Enter, Key::Esc} : KeySet{Key::Esc};
    if (ReadKeyInQuiet(confirm) == Key::Enter) result = key;
  }
  under.PutBack();
  return result;
}

void PrintGraph(GraphSession& session, const PointTable& points, const GraphSettings& settings, int width,
                int height, int baseline, int drawColour, KeyCode printerKey) {
  const GraphPrinter* printer = FindGraphPrinter(printerKey);
  if (printer == nullptr) return;
  Raster& screen = session.Screen();
  PrinterGraphics& kit = ThePrinterGraphics();
  // The page is opened before the progress box is drawn, so a failure here has only the prompt
  // line to put back.
  const int opened = OpenGraphPage(kit, *printer, StartDirectory);
  if (opened != PrnOk) {
    ShowKitError(screen, opened);
    return;
  }
  // A print that did not come through SelectPrinter still finds the start value 0.
  if (session.printBoxLineStep <= 0) session.printBoxLineStep = LineStepFor(screen, height);
  const double lineStep = session.printBoxLineStep;
  const auto LineY = [lineStep](double lines) { return LinesToPixels(lineStep, lines); };

  const ViewPortType plot = GraphAreasOf(screen).plot;
  const int left = plot.x1 + width / 2, top = plot.y1 + height / 2;
  const RasterRect box{left, top, left + ProgressBoxColumns * screen.TextWidth("M"), top + LineY(ProgressBoxLines)};
  SavedGraphArea under(screen, box);
  PrepareDrawing(screen, drawColour);
  SelectBox(screen, box);
  DrawEmptyBox(screen);
  // One pixel in from the outline, so that the clearing at each stage leaves it standing.
  screen.SetViewPort(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, true);
  // The present is forced because no key wait follows to show the box: composing or sending comes
  // next.
  auto stage = [&screen, &session, LineY](std::string_view text) {
    screen.ClearViewPort();
    screen.OutTextXY(3, 3, text);
    screen.OutTextXY(3, LineY(1) + 4, PressEscToAbort);
    PresentGraphProgress(session, true);
  };

  GraphPageInput input;
  input.points = &points;
  input.settings = settings;
  input.width = width;
  input.height = height;
  input.baseline = baseline;
  input.useRadians = session.useRadians;
  input.fileName = TheLadder.fileName;
  input.dateText = ShownDateText();
  input.characterHeight = screen.TextHeight("M");
  input.envelope = &session.envelope;
  // Composing that was stopped by Esc gives false; nothing is sent then and the box is just taken
  // away.
  if (DrawGraphPage(kit, input, {stage, EscPressed})) {
    stage(" Printing....... ");
    // While the page is sent the kit itself asks for Esc. A page stopped that way is no error, so
    // no message follows it.
    kit.PrnSetAbortCheck(EscPressed);
    kit.PrnPrintPage(1);
    const int printed = kit.PrnResult();
    if (printed != PrnOk) ShowKitError(screen, printed);
  }
  under.PutBack();
}

void PrintGraphKey(GraphSession& session) {
  const PlotGeometry& plot = session.plot;
  const KeyCode key = SelectPrinter(session, plot.width, plot.height);
  if (key == Key::Esc) return;
  PrintGraph(session, session.points, session.settings, plot.width, plot.height, plot.baseline,
             session.device.drawColour, key);
}

// The result points into the session for its points and envelope and must not outlive it; the
// settings are copied.
GraphPageInput ShownGraphPageInput(const GraphSession& session, std::string dateText, int characterHeight) {
  GraphPageInput input;
  input.points = &session.points;
  input.settings = session.settings;
  input.width = session.plot.width;
  input.height = session.plot.height;
  input.baseline = session.plot.baseline;
  input.useRadians = session.useRadians;
  input.fileName = TheLadder.fileName;
  input.dateText = std::move(dateText);
  input.characterHeight = characterHeight;
  input.envelope = &session.envelope;
  return input;
}

PrinterGraphics& ThePrinterGraphics() {
  static PrinterGraphics kit;
  return kit;
}

void ResetGraphPrintout() {
  PrinterGraphics& kit = ThePrinterGraphics();
  kit.PrnClose();
  // PrintGraph leaves its abort check in the kit, so the reset takes it out.
  kit.PrnSetAbortCheck({});
  kit.PrnResult();
}

}  // namespace lcnet
