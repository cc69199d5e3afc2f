/*
 * Composes the printed page of a computed graph in a PrinterGraphics kit and returns it as bytes,
 * without touching a printer or a file. GraphPagePicture and GraphPagePrint share ComposePage and
 * differ in what follows: one encodes the kit's page as a PNG, the other prints it into a
 * CollectingPort and returns what arrived. Errors of the kit become BatchUsageError, so a caller
 * gets complete bytes or an exception.
 */
#include "app/batch_graph_page.h"

#include <cctype>
#include <ctime>

#include "platform/current_directory.h"
#include "platform/graphics/png_image.h"
#include "platform/printer/printer_port.h"

namespace lcnet {

namespace {

// Keeps what the kit sends, for the file.
class CollectingPort : public PrinterPort {
 public:
  bool Ready() override { return true; }
  bool Write(std::string_view bytes) override {
    bytes_ += bytes;
    return true;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

[[noreturn]] void Refuse(const std::string& message) { throw BatchUsageError{"lcnet: " + message}; }

// Opening returns its own code, while errors in drawing are read from the kit afterwards. On
// return the page is still in the kit, ready to be encoded or printed.
void ComposePage(PrinterGraphics& kit, const GraphPageInput& input, const GraphPrinter& printer) {
  const int opened = OpenGraphPage(kit, printer, CurrentDirectory());
  if (opened != PrnOk) Refuse("cannot compose the page: " + PrnErrorText(opened));
  DrawGraphPage(kit, input);
  const int drawn = kit.PrnResult();
  if (drawn != PrnOk) Refuse("cannot compose the page: " + PrnErrorText(drawn));
}

}  // namespace

const GraphPrinter& BatchGraphPrinter(std::optional<std::string_view> key) {
  if (!key) return GraphPrinters[0];
  const GraphPrinter* printer = nullptr;
  // Only a single letter is looked up, so "j" finds J while "JJ" and "" leave the pointer null and
  // are refused below. The casts matter because isalpha and toupper are undefined for negative
  // char values.
  if (key->size() == 1 && std::isalpha(static_cast<unsigned char>((*key)[0]))) {
    printer = FindGraphPrinter(static_cast<KeyCode>(std::toupper(static_cast<unsigned char>((*key)[0]))));
  }
  if (printer == nullptr) Refuse("--printer must be one of M, R, F, E, L, Q, P, W, N, T, J, not '" + std::string(*key) + "'");
  return *printer;
}

std::string BatchDateText() {
  static constexpr const char* MonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900, so 2, 5 and 124 give "MAR 5, 2024".
  return std::string(MonthNames[local.tm_mon % 12]) + " " + std::to_string(local.tm_mday) + ", " +
         std::to_string(local.tm_year + 1900);
}

std::string GraphPagePicture(const GraphPageInput& input, const GraphPrinter& printer) {
  // Nothing is printed on this path; whatever the port collects is dropped with it.
  CollectingPort unused;
  PrinterGraphics kit(&unused);
  ComposePage(kit, input, printer);
  std::string png = EncodePagePng(*kit.Page());
  if (png.empty()) Refuse("cannot make the picture of the page");
  return png;
}

std::string GraphPagePrint(const GraphPageInput& input, const GraphPrinter& printer) {
  CollectingPort port;
  PrinterGraphics kit(&port);
  ComposePage(kit, input, printer);
  kit.PrnPrintPage(1);
  // Printing has a result of its own, read before the bytes are returned so that a partial
  // printout is not passed on.
  const int printed = kit.PrnResult();
  if (printed != PrnOk) Refuse("cannot print the page: " + PrnErrorText(printed));
  return port.Bytes();
}

}  // namespace lcnet
