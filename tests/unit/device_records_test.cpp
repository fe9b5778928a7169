// The information records the simulated device is given (devicesim "record"): what reaches
// the device page, when, and what the command refuses.
#include "support/device_test_support.h"
#include "core/app_state.h"
#include "device/hard_panel.h"

TEST_F (DevicePageTest, GivenRecordsArriveOnlyWhileTheirUnitIsThere)
{
    buildPage();

    // No device: the record waits for the next connection, nothing is reported.
    ASSERT_EQ (sim->command ("record device Studio One|V9|SN9|2025"), 0);
    settle();
    EXPECT_EQ (takeLog().joinIntoString (","), "");
    connect ("ZR7");
    EXPECT_EQ (get_device_name(), "Studio One");
    EXPECT_EQ (device().deviceInfo.fieldText (4), "2025");
    EXPECT_EQ (device().connectedInfo.modelName(), "ZR7-TX");   // the paired unit's own

    // Connected: the device identifies itself anew and hands over its settings.
    takeLog();
    ASSERT_EQ (sim->command ("record device ZR5|V2|SN2|2026"), 0);
    settle();
    EXPECT_EQ (takeLog().joinIntoString (","), "connected,hard_have_new_para");
    EXPECT_EQ (get_device_name(), "ZR5");

    // The paired unit's record only while it is online.
    ASSERT_EQ (sim->command ("paired off"), 0);
    settle();
    takeLog();
    ASSERT_EQ (sim->command ("record paired TX|V3|SN3|2027"), 0);
    settle();
    EXPECT_EQ (takeLog().joinIntoString (","), "");
    ASSERT_EQ (sim->command ("paired on"), 0);
    settle();
    EXPECT_EQ (device().connectedInfo.modelName(), "TX");
    takeLog();
    ASSERT_EQ (sim->command ("record paired none"), 0);
    settle();
    EXPECT_EQ (takeLog().joinIntoString (","), "hard_have_new_connect");
    EXPECT_FALSE (device().connectedInfo.isPresent());

    // Kept through removal and reconnection; "model" gives the model's own back, reset too.
    sim->remove();
    connect ("KT4");
    EXPECT_EQ (get_device_name(), "ZR5");
    ASSERT_EQ (sim->command ("record device model"), 0);
    settle();
    EXPECT_EQ (get_device_name(), "KT4");
    ASSERT_EQ (sim->command ("record device Other"), 0);
    sim->reset();
    connect ("KT4");
    EXPECT_EQ (get_device_name(), "KT4");
}

TEST_F (DevicePageTest, GivenRecordFieldsAndWhatTheCommandRefuses)
{
    buildPage();
    connect ("KT4");

    // Escapes: any byte, a bar and a backslash; a field longer than 50 bytes fills it.
    ASSERT_EQ (sim->command ("record device A\\|B\\\\C|\\x41\\x42|x|0123456789012345678901234567890123456789012345678901234"), 0);
    settle();
    EXPECT_EQ (device().deviceInfo.fieldText (0), "TARVO");
    EXPECT_EQ (device().deviceInfo.fieldText (1), "A|B\\C");
    EXPECT_EQ (device().deviceInfo.fieldText (2), "AB");
    EXPECT_EQ (device().deviceInfo.fieldText (3), "x");
    EXPECT_EQ (device().deviceInfo.fieldText (4), "01234567890123456789012345678901234567890123456789");

    // Fewer fields leave the rest empty.
    ASSERT_EQ (sim->command ("record device Solo"), 0);
    settle();
    EXPECT_EQ (device().deviceInfo.modelName(), "Solo");
    EXPECT_EQ (device().deviceInfo.fieldText (2), "");

    juce::String reply;
    for (auto* bad : { "record device a|b|c|d|e", "record device \\xZ1", "record device \\x4", "record device end\\",
                       "record device \\n", "record other X", "record device", "record" })
    {
        EXPECT_EQ (sim->command (bad, &reply), -1) << bad;
        EXPECT_TRUE (reply.startsWith ("error: ")) << bad << ": " << reply;
    }
    settle();
    EXPECT_EQ (device().deviceInfo.modelName(), "Solo");
}
