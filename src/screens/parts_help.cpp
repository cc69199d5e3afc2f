/*
 * Draws fixed text over the parts window and holds it there until the user has read it. PartsHelp
 * swaps between two tables of placed lines in one box, while StructureList takes its rows from the
 * text for each structure code. Both save the screen state before their first drawing and restore
 * it after the last key, so a new way out must pass through the restore too.
 */
#include "screens/parts_help.h"

#include <span>
#include <string_view>

#include "model/ladder.h"
#include "platform/key_code.h"
#include "ui/keyboard.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/window_layout.h"

namespace lcnet {

namespace {

// Row 1 and row 18 are the box's frame lines: the title and the closing hint stand on them.
constexpr PlacedText EditingCommandsPage[] = {
    {13, 1, " Editing Commands "},
    {3, 2, "Use when in line number column"},
    {3, 4, "Control<N>            - Insert new line"},
    {3, 6, "Control<Y>                - delete line"},
    {3, 8, "Control<D> then line number  - Add line"},
    {3, 9, "(Insert another line at this position)"},
    {3, 11, "\x1A\x18\x19 PgUp, PgDn         -  Move Cursor"},
    {3, 13, "Control<R>   - Change impedances, Qfreq"},
    {3, 15, "Control<F> - Rename [d] [path] filename"},
    {3, 17, "Control<G>     - Design a filter ladder"},
    {12, 18, " Esc to Exit, PgUp for more "},
};

constexpr PlacedText ControlKeysPage[] = {
    {15, 1, " Control Keys "},
    {3, 3, "F2                -  Save file to disk"},
    {3, 4, "F3    - Show list of branch structures"},
    {3, 6, "F4             - Go to Notemaking file"},
    {3, 7, "F5             - Reverse the parts and"},
    {3, 8, "  impedances to check output impedance"},
    {3, 10, "F6   -  Print the parts on lineprinter"},
    {3, 11, "F7                - Graph the response"},
    {3, 12, "             (Graphics adapter needed)"},
    {3, 14, "F8          - Select a new filter file"},
    {3, 15, "F9           - Calculate the  response"},
    {3, 16, "              and tabulate the results"},
    {12, 18, " Esc to Exit, PgUp for more "},
};

void ShowHelpPage(std::span<const PlacedText> page) { ShowWindowWith(HelpBox, page); }

// Codes go one to a row from here: 'A' on row 3, and 'S', the nineteenth, on row 21.
constexpr int FirstStructureRow = 3;

}  // namespace

void PartsHelp() {
  ScreenState underneath;
  SaveScreenState(underneath);
  ShowHelpPage(EditingCommandsPage);
  const KeySet pagingKeys{Key::Esc, Key::PgUp, Key::PgDn};
  // The key is read before it is tested, so Esc on the first page leaves without another drawing.
  // Only three keys are in the set, which is why the else branch can take PgUp for granted; a
  // fourth key would need its own branch.
  for (KeyCode key = ReadKeyIn(pagingKeys); key != Key::Esc; key = ReadKeyIn(pagingKeys)) {
    if (key == Key::PgDn) {
      ShowHelpPage(ControlKeysPage);
    } else {
      ShowHelpPage(EditingCommandsPage);
    }
  }
  RestoreScreenState(underneath);
}

void StructureList() {
  ScreenState underneath;
  SaveScreenState(underneath);
  ShowWindow(PanelFrame);
  WriteAt(" Code Structures as follows", PanelFrame.colour, 3, 1);
  int row = FirstStructureRow;
  for (StructureCode code = 'A'; code <= 'S'; ++code, ++row) {
    WriteAt(StructureHelpText(code), PanelFrame.colour, 3, row);
  }
  // Returns only when the user dismisses the message. That wait keeps the list on the screen;
  // restoring first would wipe it unread.
  ShowMessage("");
  RestoreScreenState(underneath);
}

}  // namespace lcnet
