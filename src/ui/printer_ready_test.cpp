/*
 * Checks the readiness test and the wait before a printout against port doubles that are ready,
 * offline, or ready only after some refusals. Each test installs its own port with SetPrinterPort
 * and takes it out again with nullptr, because the port is a local object that ends with the test
 * or loop round.
 */
#include "ui/printer_ready.h"

#include <gtest/gtest.h>

#include "platform/key_code.h"
#include "platform/printer/test_printer_ports.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

TEST(PrinterReady, FollowsThePortInUse) {
  MemoryPrinterPort memory;
  OfflinePrinterPort offline;
  SetPrinterPort(&memory);
  EXPECT_TRUE(PrinterReady());
  memory.SetReady(false);
  EXPECT_FALSE(PrinterReady());
  SetPrinterPort(&offline);
  EXPECT_FALSE(PrinterReady());
  SetPrinterPort(nullptr);
}

TEST(PrinterReady, AwaitAsksOnlyWhileThePrinterIsNotReady) {
  struct Case {
    int refusals;      // readiness tests the printer fails
    int patience;      // times the user answers "try again"
    bool ready;        // the result
    int asked;         // questions put
  };
  // In {3, 2, false, 3} the user agrees twice and refuses the third question, so three are put
  // although the printer would have been ready at the next test.
  const Case cases[] = {
      {0, 0, true, 0}, {2, 5, true, 2}, {3, 3, true, 3}, {3, 2, false, 3}, {1, 0, false, 1},
  };
  for (const Case& c : cases) {
    PrinterSwitchedOnLater printer(c.refusals);
    SetPrinterPort(&printer);
    int asked = 0;
    EXPECT_EQ(AwaitPrinter([&] { return ++asked <= c.patience; }), c.ready) << c.refusals;
    EXPECT_EQ(asked, c.asked) << c.refusals << " " << c.patience;
    SetPrinterPort(nullptr);
  }
}

using AwaitPrinterAskingTest = ScreenTest;

TEST_F(AwaitPrinterAskingTest, YTestsAgainAndNGivesUp) {
  const std::string_view question = "Printer off?";
  PrinterSwitchedOnLater later(2);
  SetPrinterPort(&later);
  console.Type('y').Type('Y');
  EXPECT_TRUE(AwaitPrinterAsking(question));
  OfflinePrinterPort offline;
  SetPrinterPort(&offline);
  console.Type('x').Type('n');
  EXPECT_FALSE(AwaitPrinterAsking(question));
  // The offline printer fails again after this Y, so the second question finds no key left and
  // ScriptEnd leaves it on the screen.
  console.Type('y');  // and the question again, standing when the script ends
  EXPECT_THROW(AwaitPrinterAsking(question), ScriptEnd);
  EXPECT_EQ(console.TextAt(10, 5, 20), "Printer off? (Y/N)? ");
  SetPrinterPort(nullptr);
}

}  // namespace
}  // namespace lcnet
