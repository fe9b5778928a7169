// The kernel control interface on the system's own calls (SetupAPI, CreateFileW): a machine
// without the maker's USB audio driver (Wine has none) has no such device.
#include <gtest/gtest.h>
#include "device/kernel_device.h"
#include "support/debug_output_capture.h"

TEST (WinKernelControl, RealSearchFindsNoDriverDevice)
{
    kernel_device kernel;
    CapturedDebugOutput debug;
    EXPECT_FALSE (kernel.open());
    EXPECT_TRUE (kernel.isClosed());
    EXPECT_EQ (kernel.initialise (nullptr), -1);
    EXPECT_EQ (kernel.readStatus(), -1);
    EXPECT_EQ (debug.text(), "Open kernel device fail.Open kernel device fail.tarvo device handle is NULL");
}
