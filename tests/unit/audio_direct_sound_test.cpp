// The shared sound device's opening rules, on a manager whose "DirectSound" type lists
// endpoints the way Windows does.
#include <gtest/gtest.h>
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "core/first_picture.h"
#include "core/process_globals.h"
#include "support/program_folder.h"

namespace
{
struct OpenCall
{
    juce::String output, input;
    juce::BigInteger inputs, outputs;
};

class FakeDevice : public juce::AudioIODevice
{
public:
    FakeDevice (const juce::String& out, const juce::String& in, std::vector<OpenCall>& calls, bool fails)
        : AudioIODevice (out.isNotEmpty() ? out : in, "DirectSound"), outputName (out), inputName (in), log (calls), failsToOpen (fails) {}

    juce::StringArray getOutputChannelNames() override   { return outputName.isEmpty() ? juce::StringArray() : juce::StringArray { "Left", "Right" }; }
    juce::StringArray getInputChannelNames() override    { return inputName.isEmpty() ? juce::StringArray() : juce::StringArray { "Left", "Right" }; }
    juce::Array<double> getAvailableSampleRates() override   { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override      { return { 512 }; }
    int getDefaultBufferSize() override                      { return 512; }

    juce::String open (const juce::BigInteger& ins, const juce::BigInteger& outs, double, int) override
    {
        log.push_back ({ outputName, inputName, ins, outs });
        if (failsToOpen)
            return "The device cannot be opened";
        activeIns = ins;
        activeOuts = outs;
        opened = true;
        return {};
    }

    void close() override                                 { opened = false; }
    bool isOpen() override                                { return opened; }
    void start (juce::AudioIODeviceCallback* cb) override { if (cb != nullptr) cb->audioDeviceAboutToStart (this); }
    void stop() override                                  {}
    bool isPlaying() override                             { return opened; }
    juce::String getLastError() override                  { return {}; }
    int getCurrentBufferSizeSamples() override            { return 512; }
    double getCurrentSampleRate() override                { return 48000.0; }
    int getCurrentBitDepth() override                     { return 16; }
    juce::BigInteger getActiveOutputChannels() const override   { return activeOuts; }
    juce::BigInteger getActiveInputChannels() const override    { return activeIns; }
    int getOutputLatencyInSamples() override              { return 0; }
    int getInputLatencyInSamples() override               { return 0; }

    juce::String outputName, inputName;

private:
    std::vector<OpenCall>& log;
    bool failsToOpen, opened = false;
    juce::BigInteger activeIns, activeOuts;
};

class FakeDirectSoundType : public juce::AudioIODeviceType
{
public:
    explicit FakeDirectSoundType (bool devicesFail = false) : AudioIODeviceType ("DirectSound"), fails (devicesFail) {}

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override   { return wantInputNames ? inputs : outputs; }
    int getDefaultDeviceIndex (bool) const override                         { return 0; }
    bool hasSeparateInputsAndOutputs() const override                       { return true; }

    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        auto* d = dynamic_cast<FakeDevice*> (device);
        return d == nullptr ? -1 : (asInput ? inputs.indexOf (d->inputName) : outputs.indexOf (d->outputName));
    }

    juce::AudioIODevice* createDevice (const juce::String& out, const juce::String& in) override
    {
        return new FakeDevice (out, in, opens, fails);
    }

    juce::StringArray outputs { "Speakers (Realtek Audio)", "Speakers (KT USB Audio)", "Speakers (ZR7 USB Audio)" };
    juce::StringArray inputs { "Microphone (Realtek Audio)", "Microphone (KT USB Audio)", "Microphone (ZR7 USB Audio)" };
    std::vector<OpenCall> opens;
    bool fails;
};

struct ModelName
{
    explicit ModelName (const juce::String& model)   { set_device_name (model); }
    ~ModelName()                                      { set_device_name ("KT"); }
};

struct OpenedOn
{
    juce::String input, output;
};

OpenedOn opened_on (juce::AudioDeviceManager& manager)
{
    auto setup = manager.getAudioDeviceSetup();
    return { manager.getCurrentAudioDevice() != nullptr ? setup.inputDeviceName : "(closed)",
             manager.getCurrentAudioDevice() != nullptr ? setup.outputDeviceName : "(closed)" };
}
}

TEST (SharedSoundDeviceOpening, ChoosesTheEndpointsThatNameTheModel)
{
    struct Case { const char* model; const char* input; const char* output; };
    const Case cases[] = {
        { "KT",  "Microphone (KT USB Audio)",  "Speakers (KT USB Audio)" },
        { "ZR7", "Microphone (ZR7 USB Audio)", "Speakers (ZR7 USB Audio)" },
        { "zr7", "Microphone (ZR7 USB Audio)", "Speakers (ZR7 USB Audio)" },    // case is ignored
        { "QX9", "Microphone (Realtek Audio)", "Speakers (Realtek Audio)" },    // no match: the type's defaults
    };

    for (auto& c : cases)
    {
        ModelName model (c.model);
        EXPECT_EQ (direct_sound_device_pattern(), juce::String ("*") + c.model + "*");

        juce::AudioDeviceManager manager;
        auto* type = new FakeDirectSoundType();
        manager.addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (type));
        prepare_direct_sound_manager (manager);

        const auto on = opened_on (manager);
        EXPECT_EQ (on.input, c.input) << c.model;
        EXPECT_EQ (on.output, c.output) << c.model;
        EXPECT_EQ (manager.getCurrentAudioDeviceType(), "DirectSound");

        // Two inputs and two outputs, both opened.
        ASSERT_FALSE (type->opens.empty());
        EXPECT_EQ (type->opens.back().inputs.toInteger(), 3) << c.model;
        EXPECT_EQ (type->opens.back().outputs.toInteger(), 3) << c.model;
    }
}

TEST (SharedSoundDeviceOpening, ReopensByTheModelNameOfTheMoment)
{
    juce::AudioDeviceManager manager;
    manager.addAudioDeviceType (std::make_unique<FakeDirectSoundType>());

    {
        ModelName model ("KT");   // no device connected yet
        prepare_direct_sound_manager (manager);
        EXPECT_EQ (opened_on (manager).input, "Microphone (KT USB Audio)");
    }

    ModelName model ("ZR7");   // a ZR7 connects: the main page closes and reopens
    manager.closeAudioDevice();
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);
    open_direct_sound_device (manager);
    EXPECT_EQ (opened_on (manager).input, "Microphone (ZR7 USB Audio)");
    EXPECT_EQ (opened_on (manager).output, "Speakers (ZR7 USB Audio)");
}

TEST (SharedSoundDeviceOpening, AFailedOpeningLeavesTheManagerClosedWithoutComplaint)
{
    juce::AudioDeviceManager manager;
    manager.addAudioDeviceType (std::make_unique<FakeDirectSoundType> (true));

    ModelName model ("ZR7");
    prepare_direct_sound_manager (manager);
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE (open_direct_sound_device (manager).isNotEmpty());   // JUCE's text, which callers drop
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);
}

TEST (SharedSoundDevice, IsCreatedOnceWithOnlyTheDirectSoundType)
{
    auto* first = get_direct_sound_manager();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (get_direct_sound_manager(), first);
    EXPECT_EQ (direct_sound_manager, first);

    const auto& types = first->getAvailableDeviceTypes();
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->getTypeName(), "DirectSound");
    EXPECT_EQ (first->getCurrentAudioDeviceType(), "DirectSound");

    close_direct_sound_device();
    EXPECT_EQ (first->getCurrentAudioDevice(), nullptr);
}

// Made while the main window is built, the manager gets its type and its first opening only
// once the window has shown its first picture, or at the first reopening if that comes
// first; either way once.
TEST (SharedSoundDevice, MadeWhileTheWindowIsBuiltItIsSetUpOnceLater)
{
    auto* existing = std::exchange (direct_sound_manager, nullptr);
    for (const bool openedFirst : { false, true })
    {
        SCOPED_TRACE (openedFirst ? "reopened before the first picture" : "first picture shown");
        direct_sound_manager = nullptr;
        wait_for_first_picture();
        auto* manager = get_direct_sound_manager();
        ASSERT_NE (manager, nullptr);
        EXPECT_EQ (manager->getCurrentDeviceTypeObject(), nullptr);   // no type yet, nothing scanned
        close_direct_sound_device();

        if (openedFirst)
            reopen_direct_sound_device();
        first_picture_shown();   // posts the set-up
        run_until ([&] { return manager->getCurrentDeviceTypeObject() != nullptr; }, 5000);
        reopen_direct_sound_device();
        first_picture_shown();

        const auto& types = manager->getAvailableDeviceTypes();
        ASSERT_EQ (types.size(), 1);
        EXPECT_EQ (types[0]->getTypeName(), "DirectSound");
        EXPECT_EQ (manager->getCurrentAudioDeviceType(), "DirectSound");
        EXPECT_EQ (get_direct_sound_manager(), manager);
        close_direct_sound_device();
    }

    // A manager put in place by someone else is never given the type.
    juce::AudioDeviceManager other;
    direct_sound_manager = &other;
    wait_for_first_picture();
    EXPECT_EQ (get_direct_sound_manager(), &other);
    first_picture_shown();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (other.getCurrentDeviceTypeObject(), nullptr);
    direct_sound_manager = existing;
}

TEST (SharedSoundDevice, CloseAndReopenDoNothingBeforeItExists)
{
    // Seen as not yet created, whatever earlier tests in this process did.
    auto* existing = std::exchange (direct_sound_manager, nullptr);
    close_direct_sound_device();
    reopen_direct_sound_device();
    EXPECT_EQ (direct_sound_manager, nullptr);
    direct_sound_manager = existing;
}
