/*
 * Checks SendAsTaken against ports in memory that record piece sizes, go busy after a set number
 * of writes or fail, looking at its result, the bytes that went out and how often giveUp was
 * asked.
 */
#include "platform/printer/printer_sending.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/printer/test_printer_ports.h"

namespace lcnet {
namespace {

// Records the size of every write.
class PieceCountingPort : public MemoryPrinterPort {
 public:
  bool Write(std::string_view bytes) override {
    pieces.push_back(bytes.size());
    return MemoryPrinterPort::Write(bytes);
  }
  std::vector<std::size_t> pieces;
};

TEST(SendAsTaken, GoesOutInPiecesAPipeTakesWhole) {
  PieceCountingPort port;
  const std::string bytes(10000, 'x');
  EXPECT_EQ(SendAsTaken(port, bytes, {}), Sending::Sent);
  EXPECT_EQ(port.Bytes(), bytes);
  // After two pieces of 4096, 1808 of the 10000 bytes are left.
  EXPECT_EQ(port.pieces, (std::vector<std::size_t>{4096, 4096, 1808}));
}

TEST(SendAsTaken, WaitsForABusyPrinterAskingWhetherToGiveItUp) {
  struct Case {
    int busyTests;   // Busy answers true this often after the first piece (negative: for good)
    int askedUntil;  // giveUp says true at this question (0: never)
    Sending result;
    std::size_t sent;
    int asked;
  };
  // In the second row the fourth question would give up, but the port is busy for only three
  // tests, so it is never reached. In the last, the second question ends the sending with one
  // piece out.
  const Case cases[] = {
      {3, 0, Sending::Sent, 10000, 3},
      {3, 4, Sending::Sent, 10000, 3},
      {-1, 5, Sending::GivenUp, 4096, 5},
      {2, 2, Sending::GivenUp, 4096, 2},
  };
  const std::string bytes(10000, 'x');
  for (const Case& c : cases) {
    PrinterGoingBusy port(1, c.busyTests);
    int asked = 0;
    EXPECT_EQ(SendAsTaken(port, bytes, [&] { return ++asked == c.askedUntil; }), c.result) << c.busyTests;
    EXPECT_FALSE(port.WrittenWhileBusy()) << c.busyTests;
    EXPECT_EQ(port.Bytes().size(), c.sent) << c.busyTests;
    EXPECT_EQ(asked, c.asked) << c.busyTests;
  }
}

TEST(SendAsTaken, AFailedWriteEndsTheSending) {
  OfflinePrinterPort offline;
  // giveUp would say yes, but it is asked only while a port is busy, so the failed write decides.
  EXPECT_EQ(SendAsTaken(offline, "page", [] { return true; }), Sending::Failed);
}

}  // namespace
}  // namespace lcnet
