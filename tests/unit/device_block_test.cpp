// The device records and the small rules of the device page, without a device.
#include <gtest/gtest.h>
#include "device/DeviceInfoRecord.h"
#include "core/process_globals.h"
#include "device/DeviceParameterBlock.h"
#include "device/hard_panel.h"
#include "device/kernel_device.h"

TEST (DeviceParameterBlock, FreshBlockAndFieldPositions)
{
    auto block = DeviceParameterBlock::initial();
    for (int i = 0; i < DeviceParameterBlock::size; ++i)
        EXPECT_EQ (block[i], (i == 17 || i == 18 || i == 24) ? 1 : 0) << "byte " << i;

    struct Field { std::uint8_t DeviceParameterBlock::* field; int byte; };
    const Field fields[] = {
        { &DeviceParameterBlock::soundMode, 0 },       { &DeviceParameterBlock::eqLevel2, 2 },
        { &DeviceParameterBlock::duckLevel, 7 },       { &DeviceParameterBlock::noiseReduction, 8 },
        { &DeviceParameterBlock::customSwitch2, 10 },  { &DeviceParameterBlock::hardwareMode, 11 },
        { &DeviceParameterBlock::aiNoiseReduction, 14 }, { &DeviceParameterBlock::ledMode, 16 },
        { &DeviceParameterBlock::ledBrightness, 19 },  { &DeviceParameterBlock::eqPreset, 21 },
        { &DeviceParameterBlock::batteryRaw, 22 },     { &DeviceParameterBlock::headState, 24 },
        { &DeviceParameterBlock::mainState, 25 },      { &DeviceParameterBlock::pairedOnline, 26 },
    };
    for (auto& f : fields)
    {
        auto b = DeviceParameterBlock::zeroed();
        b.*(f.field) = 0xA5;
        EXPECT_EQ (b[f.byte], 0xA5) << "byte " << f.byte;
    }
    auto b = DeviceParameterBlock::zeroed();
    b.levels[3] = 8;
    EXPECT_EQ (b[6], 8);
}

TEST (DevicePageRules, BatteryLevelText)
{
    const std::pair<int, const char*> cases[] = {
        { 190, "5" }, { 189, "4" }, { 160, "1" }, { 201, "6" },   // batteryRaw values
        { 200, "5" }, { 178, "4" }, { 177, "3" }, { 174, "3" }, { 173, "2" }, { 161, "2" }, { 0, "1" }, { 255, "6" },
    };
    for (auto& c : cases)
        EXPECT_EQ (battery_level_text (c.first + 200), c.second) << "batteryRaw " << c.first;
}

TEST (DevicePageRules, EventArgumentIsReadAsASignedNumber)
{
    const std::pair<const char*, int> cases[] = {
        { "16", 16 }, { "-16", -16 }, { "  7", 7 }, { "+3", 3 }, { "12abc", 12 },
        { "abc", 0 }, { "", 0 }, { "-", 0 }, { " -128", -128 },
    };
    for (auto& c : cases)
        EXPECT_EQ (parse_event_code (c.first), c.second) << "'" << c.first << "'";
}

TEST (DeviceInfoRecord, FieldsEndWithinTheirFiftyBytes)
{
    DeviceInfoRecord record;
    EXPECT_FALSE (record.isPresent());

    std::memset (record.fields[1], 'Z', DeviceInfoRecord::fieldSize);   // fills the field: no terminator
    std::strcpy (record.fields[2], "V1.2.0");
    record.fields[0][0] = 'T';
    EXPECT_TRUE (record.isPresent());
    EXPECT_EQ (record.modelName(), juce::String::repeatedString ("Z", 50));
    EXPECT_EQ (record.fieldText (2), "V1.2.0");
    EXPECT_EQ (record.fieldText (7), "");
}

TEST (KernelDevice, StatusErrorCountAndEndpointNames)
{
    kernel_device::Status status;
    auto reply = [&] (juce::uint32 word8, juce::uint32 word21)
    {
        juce::uint8 bytes[kernel_device::statusSize] = {};
        auto put = [&] (int word, juce::uint32 value)
        {
            for (int i = 0; i < 4; ++i)
                bytes[word * 4 + i] = (juce::uint8) (value >> (8 * i));
        };
        put (8, word8);
        put (21, word21);
        put (12, 0x30201001);
        kernel_device::applyStatusReply (status, bytes);
    };
    reply (114, 5);  EXPECT_EQ (status.errorCount, 1);
    reply (114, 5);  EXPECT_EQ (status.errorCount, 1);   // word 21 unchanged
    reply (113, 6);  EXPECT_EQ (status.errorCount, 1);   // level below 114
    reply (200, 6);  EXPECT_EQ (status.errorCount, 2);
    for (juce::uint32 i = 0; i < 200; ++i)
        reply (114, 100 + i);
    EXPECT_EQ (status.errorCount, 100);
    EXPECT_EQ (status.statusValid, 1);
    EXPECT_EQ (status.controlsEnabled, 1);
    EXPECT_EQ (status.percentages[0], 0x10);
    EXPECT_EQ (status.percentages[2], 0x30);

    EXPECT_EQ (classify_audio_endpoints ({ "Speakers (Realtek)", "TR-KT Audio" }), 2);
    EXPECT_EQ (classify_audio_endpoints ({ "Tarvo Audio Out 1/2", "TR-KT Audio" }), 1);   // the first match decides
    EXPECT_EQ (classify_audio_endpoints ({ "KT4 Speakers" }), 1);
    EXPECT_EQ (classify_audio_endpoints ({ "Speakers (Realtek)" }), 0);

    // Nothing creates the interface, and here it cannot be opened either.
    EXPECT_EQ (kernel_device_instance, nullptr);
    kernel_device device;
    EXPECT_EQ (device.initialise (nullptr), -1);
    EXPECT_EQ (device.resetState(), -1);
    EXPECT_EQ (device.stateWord (48), 1u);
    EXPECT_EQ (device.stateWord (2404), 1u);
    EXPECT_EQ (device.stateWord (52), 0u);
}
