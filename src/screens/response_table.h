// The response table of the ladder over frequency, on the screen and the printer: a short
// dialogue on the title line, then one or more frequency ranges tabulated row by row.
#pragma once

namespace lcnet {

// The whole F9 table, from the first question to the last row; the screen that was there
// before comes back whole. Works on TheLadder and TheSectionTable, which the parts window has
// just built.
void ShowResponseTable();

// Settings kept from one use of the table to the next (UseRadians, in ui/frequency_unit.h and
// shared with the graphs, is set at every entry and then by the first question).
extern bool ShowImmittance;  // columns 5 and 6 show immittance instead of return loss and VSWR
extern bool ShowImpedance;   // the immittance shown is the input impedance, else the admittance
extern bool PrintTable;      // rows also go to the printer; cleared by every dialogue

void ResetResponseTableSettings();

}  // namespace lcnet
