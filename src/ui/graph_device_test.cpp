/*
 * Checks entering and leaving graph mode and the constants a device gets on the way in. The single
 * tests go through EnterGraphMode, which ties the shared graph screen to the scripted console; the
 * mode tests call OpenGraphDevice on a raster of their own, so the size can vary without the
 * console. Where leaving is the subject, both the console's graphics state and the device's open
 * flag are checked, since they are cleared separately.
 */
#include "ui/graph_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

class GraphDeviceTest : public ScreenTest {
 protected:
  // A new fixture object is built for each test, so the device starts closed with zero constants;
  // the no-graphics test compares against those defaults.
  GraphDevice device;
};

TEST_F(GraphDeviceTest, EnteringHandsTheConsoleA640By480ScreenAndComputesTheConstants) {
  const ScreenImage cells = console.Cells();
  ASSERT_TRUE(EnterGraphMode(device, 75, 50));
  EXPECT_TRUE(device.open);
  EXPECT_EQ(console.GraphicsRaster(), &GraphScreen());
  EXPECT_EQ(device.screen, &GraphScreen());
  EXPECT_EQ(GraphScreen().Width(), 640);
  EXPECT_EQ(GraphScreen().Height(), 480);

  EXPECT_EQ(device.maxX, 639);
  EXPECT_EQ(device.maxY, 479);
  EXPECT_EQ(device.drawColour, 15);
  EXPECT_EQ(device.markerHalfHeight, 5);
  EXPECT_EQ(device.markerImageSize, GraphScreen().ImageSize(0, 0, 4, 10));
  EXPECT_EQ(device.markerImage.size(), device.markerImageSize);
  // 20 / ln 10 = 8.6858896...; the single nearest to it.
  EXPECT_EQ(device.decibelFactor, static_cast<float>(8.68588963806503655302257837833210164L));
  // 75 / 50 + 1 is 2.5, which a float holds exactly, so no rounding enters the comparison.
  EXPECT_EQ(device.attenReference, 2.5f);
  EXPECT_TRUE(console.Cells() == cells);  // the text screen is kept as it is
}

TEST_F(GraphDeviceTest, AttenReferenceIsFormedInExtendedPrecisionThenKeptAsASingle) {
  // One third has no exact binary form, so the expected value repeats the long double steps before
  // narrowing to float.
  ASSERT_TRUE(EnterGraphMode(device, 1, 3));
  EXPECT_EQ(device.attenReference, static_cast<float>(1.0L / 3.0L + 1.0L));
  LeaveGraphMode(device);
  ASSERT_TRUE(EnterGraphMode(device, 50, 50));
  EXPECT_EQ(device.attenReference, 2.0f);
}

struct ModeCase {
  int width, height;
  int markerHalfHeight;
};

class GraphDeviceModes : public GraphDeviceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GraphDeviceModes, MarkerHalfHeightFollowsTheLinesOfTheMode) {
  const ModeCase mode = GetParam();
  Raster raster(mode.width, mode.height);
  OpenGraphDevice(device, raster, 50, 50);
  EXPECT_EQ(device.screen, &raster);
  EXPECT_EQ(device.maxX, mode.width - 1);
  EXPECT_EQ(device.maxY, mode.height - 1);
  EXPECT_EQ(device.markerHalfHeight, mode.markerHalfHeight);
  EXPECT_EQ(device.markerImageSize, raster.ImageSize(0, 0, 4, 2 * mode.markerHalfHeight));
  EXPECT_FALSE(console.InGraphics());  // a raster of its own is not shown
  LeaveGraphMode(device);
  EXPECT_FALSE(device.open);
}

// maxY is one less than the height and the division drops the fraction: 479 / 82 gives 5, 349 / 82
// gives 4, 199 / 82 gives 2 and 347 / 82 gives 4.
INSTANTIATE_TEST_SUITE_P(EveryMode, GraphDeviceModes,
                         ::testing::Values(ModeCase{640, 480, 5}, ModeCase{640, 350, 4},
                                           ModeCase{640, 200, 2}, ModeCase{720, 348, 4}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(GraphDeviceTest, LeavingFreesTheMarkerImageAndGivesTheTextScreenBack) {
  ASSERT_TRUE(EnterGraphMode(device, 50, 50));
  LeaveGraphMode(device);
  EXPECT_FALSE(console.InGraphics());
  EXPECT_FALSE(device.open);
  EXPECT_TRUE(device.markerImage.empty());
  LeaveGraphMode(device);  // as a program-end handler after the graphs were left: nothing to do
  EXPECT_FALSE(console.InGraphics());
}

TEST_F(GraphDeviceTest, WithoutGraphicsTheMessageWaitsForEscAndNothingChanges) {
  console.SetGraphicsAvailable(false);
  EXPECT_THROW(EnterGraphMode(device, 50, 50), ScriptEnd);  // still waiting for Esc
  EXPECT_NE(console.RowText(25).find(std::string(NoGraphicsMessage)), std::string::npos);

  for (int visit = 0; visit < 2; ++visit) {
    // The x must be passed over and Esc end the wait; the used-up script shows that both keys were
    // read.
    console.Type("x\x1b");
    EXPECT_FALSE(EnterGraphMode(device, 50, 50));
    EXPECT_TRUE(console.ScriptUsedUp());
    EXPECT_FALSE(console.InGraphics());
    EXPECT_FALSE(device.open);
    // Still the default, because the refusal returns before OpenGraphDevice runs.
    EXPECT_EQ(device.markerImageSize, 0);
    EXPECT_EQ(device.attenReference, 0.0f);
    EXPECT_EQ(console.GraphicsPresents(), 0);
  }
}

TEST_F(GraphDeviceTest, AProgramEndInsideTheGraphsLeavesGraphModeFirst) {
  ASSERT_TRUE(EnterGraphMode(device, 50, 50));
  try {
    // Declared inside the try block so that unwinding destroys it, and so ends graph mode, before
    // the handler is entered.
    const LeaveGraphModeOnExit leaveOnProgramEnd(device);
    ASSERT_TRUE(console.InGraphics());
    throw std::runtime_error("run-time error inside the graphs");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(console.InGraphics());
  EXPECT_FALSE(device.open);
}

}  // namespace
}  // namespace lcnet
