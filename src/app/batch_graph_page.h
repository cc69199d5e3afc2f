// The printed page of a graph for the batch commands, through the same composition as F6:
// the bytes of `--page OUT.png`, the page as a picture (one pixel a dot, black on white), and of
// `--print OUT.prn`, exactly the bytes F6 would send, for the printer of `--printer KEY` (a key
// of the printer table; without it the generic printer); the command writes them together with
// its other files. The graph comes computed: settings, points and plot size as the graph screen
// holds them. Failures are thrown as BatchUsageError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/batch_input.h"
#include "screens/graph/graph_page.h"

namespace lcnet {

// The printer of a --printer value: one letter of the table, in either case; no value gives
// the generic printer.
const GraphPrinter& BatchGraphPrinter(std::optional<std::string_view> key);

// Today's date as the clock of the interactive program shows it ("MAR 5, 2024"), for the
// page title.
std::string BatchDateText();

// The page composed for the printer, the font looked for in the current directory first: as
// the bytes of a PNG picture, and as the bytes F6 sends to the printer.
std::string GraphPagePicture(const GraphPageInput& input, const GraphPrinter& printer);
std::string GraphPagePrint(const GraphPageInput& input, const GraphPrinter& printer);

}  // namespace lcnet
