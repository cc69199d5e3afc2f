#include "ui/printer_ready.h"

#include <gtest/gtest.h>

#include "platform/test_printer_ports.h"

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

}  // namespace
}  // namespace lcnet
