// The Linux "DirectSound" type and the shared sound device, through a real sound server and the
// simulated device's endpoints.
#if defined(__linux__)
#include "support/audio_capture.h"
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "platform/linux/pulse_device_type.h"
#include "support/program_folder.h"

namespace
{
struct ListChanges : juce::AudioIODeviceType::Listener
{
    void audioDeviceListChanged() override   { ++count; }
    int count = 0;
};

// The endpoints opened through a fresh type, 512-frame blocks (or as given) at their own rate.
std::unique_ptr<juce::AudioIODevice> open_device (const simaudio::SimulatedEndpoints& endpoints, bool withInput, bool withOutput,
                                                  int block = 512)
{
    platform::PulseDeviceType type;
    type.scanForDevices();
    std::unique_ptr<juce::AudioIODevice> device (type.createDevice (withOutput ? juce::String (endpoints.speakers()) : juce::String(),
                                                                    withInput ? juce::String (endpoints.microphone()) : juce::String()));
    if (device != nullptr)
    {
        const auto error = device->open (withInput ? 3 : 0, withOutput ? 3 : 0, 0, block);
        EXPECT_TRUE (error.isEmpty()) << error;
    }
    return device;
}

bool device_is_on (juce::AudioDeviceManager& manager, const simaudio::SimulatedEndpoints& endpoints)
{
    auto setup = manager.getAudioDeviceSetup();
    return manager.getCurrentAudioDevice() != nullptr
        && setup.inputDeviceName == juce::String (endpoints.microphone())
        && setup.outputDeviceName == juce::String (endpoints.speakers());
}
}

TEST (PulseDirectSoundType, ListsEndpointsByTheirNamesWithoutMonitors)
{
    SKIP_WITHOUT_SOUND_SERVER();
    simaudio::SimulatedEndpoints endpoints (unique_model ("LST"));
    ASSERT_TRUE (endpoints.active());

    platform::PulseDeviceType type;
    type.scanForDevices();
    EXPECT_EQ (type.getTypeName(), "DirectSound");
    EXPECT_TRUE (type.getDeviceNames (false).contains (endpoints.speakers()));
    EXPECT_TRUE (type.getDeviceNames (true).contains (endpoints.microphone()));

    for (auto& input : type.getDeviceNames (true))
        EXPECT_FALSE (input.startsWith ("Monitor of")) << input;
}

TEST (PulseDirectSoundType, FollowsEndpointsThatComeAndGo)
{
    SKIP_WITHOUT_SOUND_SERVER();
    platform::PulseDeviceType type;
    type.scanForDevices();
    ListChanges changes;
    type.addListener (&changes);

    auto endpoints = std::make_unique<simaudio::SimulatedEndpoints> (unique_model ("HOT"));
    const juce::String microphone = endpoints->microphone();
    EXPECT_TRUE (run_until ([&] { return type.getDeviceNames (true).contains (microphone); }));
    const auto afterArrival = changes.count;
    EXPECT_GE (afterArrival, 1);

    endpoints.reset();
    EXPECT_TRUE (run_until ([&] { return ! type.getDeviceNames (true).contains (microphone); }));
    EXPECT_GT (changes.count, afterArrival);
    type.removeListener (&changes);
}

TEST (PulseDirectSoundDevice, DeliversTheMicrophoneSignalSampleExactlyAndPlaysToTheSpeakers)
{
    SKIP_WITHOUT_SOUND_SERVER();

    // The small blocks run on the clock that follows the microphone's rate, with the input
    // arriving in fragments many blocks long.
    struct Case { int rate, channels; bool fromWav; int block; };
    const Case cases[] = { { 48000, 2, false, 512 }, { 44100, 2, false, 512 }, { 48000, 1, false, 512 }, { 44100, 1, true, 512 },
                           { 48000, 2, false, 128 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.channels << " channel(s)" << (c.fromWav ? ", WAV" : "")
                                         << ", " << c.block << "-frame blocks");
        simaudio::SimulatedEndpoints endpoints (unique_model ("FMT"), c.rate, c.channels);
        ASSERT_TRUE (endpoints.active());

        auto signal = simaudio::Signal::counter();
        juce::TemporaryFile wav (".wav");
        if (c.fromWav)
        {
            // Three seconds of the counter pattern, written by JUCE and played from the file.
            write_wav (wav.getFile(), counter_buffer (c.channels, c.rate * 3), c.rate, 16);
            signal = simaudio::Signal::file (wav.getFile().getFullPathName().toStdString());
        }
        ASSERT_TRUE (endpoints.setSignal (signal));
        ASSERT_TRUE (endpoints.startListening());

        auto device = open_device (endpoints, true, true, c.block);
        ASSERT_NE (device, nullptr);

        // Mono speakers mix both channels: play the same ramp on each so the mix stays exact.
        CaptureCallback capture;
        capture.mirrorRight = c.channels == 2;
        device->start (&capture);
        EXPECT_EQ (capture.starts.load(), 1);   // before start() returned
        EXPECT_EQ (capture.startedRate, c.rate);
        EXPECT_EQ (capture.startedBlock, c.block);

        const auto wanted = (size_t) c.rate / 4;
        EXPECT_TRUE (run_until ([&] { return capture.counterRun (c.channels == 2) >= wanted
                                             && heard_counter_run (endpoints, c.channels == 2) >= wanted; }, 5000))
            << "microphone run " << capture.counterRun (c.channels == 2)
            << ", speakers run " << heard_counter_run (endpoints, c.channels == 2);

        device->stop();
        EXPECT_EQ (capture.stops.load(), 1);
        const auto blocks = capture.blocks.load();
        juce::Thread::sleep (50);
        EXPECT_EQ (capture.blocks.load(), blocks);   // no call after stop()
        EXPECT_EQ (capture.errors.load(), 0);
    }
}

TEST (PulseDirectSoundDevice, OpensTheEndpointOfItsNameThatIsStillThere)
{
    // Two cards of one model share their endpoints' names. The list is read, then one card
    // goes before the device opens (the list does not know yet): the device opens the other,
    // whichever of the two went, and streams from it.
    SKIP_WITHOUT_SOUND_SERVER();
    for (int gone : { 0, 1 })
    {
        SCOPED_TRACE (gone == 0 ? "the earlier card went" : "the later card went");
        const auto model = unique_model ("TWIN");
        std::unique_ptr<simaudio::SimulatedEndpoints> cards[2];
        for (auto& card : cards)
        {
            card = std::make_unique<simaudio::SimulatedEndpoints> (model);
            ASSERT_TRUE (card->active());
        }
        const juce::String speakers = cards[0]->speakers(), microphone = cards[0]->microphone();

        platform::PulseDeviceType type;
        type.scanForDevices();
        const auto listed = type.getDeviceNames (true);
        ASSERT_EQ (std::count (listed.begin(), listed.end(), microphone), 2);

        cards[gone].reset();   // no message loop runs here, so the type's lists still name it
        auto& remaining = *cards[1 - gone];
        ASSERT_TRUE (remaining.setSignal (simaudio::Signal::counter()));

        std::unique_ptr<juce::AudioIODevice> device (type.createDevice (speakers, microphone));
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->open (3, 3, 0, 512), juce::String());
        ASSERT_TRUE (device->isOpen());

        CaptureCallback capture;
        device->start (&capture);
        EXPECT_TRUE (run_until ([&] { return capture.counterRun (true) >= 12000; }, 5000)) << capture.counterRun (true);
        device->stop();
        EXPECT_EQ (capture.errors.load(), 0);
    }
}

TEST (PulseDirectSoundDevice, AnOutputAloneRunsAtTheSpeakersPace)
{
    SKIP_WITHOUT_SOUND_SERVER();
    simaudio::SimulatedEndpoints endpoints (unique_model ("OUT"));
    ASSERT_TRUE (endpoints.startListening());

    auto device = open_device (endpoints, false, true);
    ASSERT_NE (device, nullptr);

    CaptureCallback capture;
    device->start (&capture);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (run_until ([&] { return heard_counter_run (endpoints, true) >= 12000; }, 5000));
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    device->stop();

    // Paced by the sink: no more than the elapsed time plus the small queue ahead of it.
    EXPECT_LT ((double) capture.played, 48000.0 * seconds + 4 * 512);
}

TEST (PulseDirectSoundDevice, AMicrophoneThatGoesAwayEndsTheStreamWithAnError)
{
    SKIP_WITHOUT_SOUND_SERVER();
    auto endpoints = std::make_unique<simaudio::SimulatedEndpoints> (unique_model ("GONE"));
    auto device = open_device (*endpoints, true, true);
    ASSERT_NE (device, nullptr);

    CaptureCallback capture;
    device->start (&capture);
    ASSERT_TRUE (run_until ([&] { return capture.blocks > 10; }));

    endpoints.reset();
    EXPECT_TRUE (run_until ([&] { return capture.errors > 0 && ! device->isPlaying(); }));
    device->close();
    EXPECT_EQ (capture.stops.load(), 1);
}

//==============================================================================
TEST (SharedSoundDevice, OpensTheModelsEndpointsAndFollowsTheDeviceAway)
{
    SKIP_WITHOUT_SOUND_SERVER();
    const auto model = unique_model ("DSM");
    auto endpoints = std::make_unique<simaudio::SimulatedEndpoints> (model);
    ASSERT_TRUE (endpoints->active());
    endpoints->setSignal (simaudio::Signal::counter());
    endpoints->startListening();

    // The device connects: the main page reopens the shared device by its model.
    set_device_name (model);
    auto* manager = get_direct_sound_manager();
    close_direct_sound_device();
    reopen_direct_sound_device();
    ASSERT_TRUE (device_is_on (*manager, *endpoints));
    EXPECT_EQ (manager->getCurrentAudioDevice()->getActiveInputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (manager->getCurrentAudioDevice()->getActiveOutputChannels().countNumberOfSetBits(), 2);

    CaptureCallback capture;
    manager->addAudioCallback (&capture);
    EXPECT_TRUE (run_until ([&] { return capture.counterRun (true) >= 12000 && heard_counter_run (*endpoints, true) >= 12000; }, 5000));

    // Pulled out while streaming: the device closes on its own, without a hang or a crash.
    endpoints.reset();
    EXPECT_TRUE (run_until ([&] { return manager->getCurrentAudioDevice() == nullptr
                                         || ! manager->getCurrentAudioDevice()->getName().contains (model); }));
    close_direct_sound_device();   // as the main page does on removal
    EXPECT_EQ (manager->getCurrentAudioDevice(), nullptr);

    // Plugged in again: the next connection opens the new endpoints.
    endpoints = std::make_unique<simaudio::SimulatedEndpoints> (model);
    endpoints->setSignal (simaudio::Signal::counter());
    ASSERT_TRUE (run_until ([&] { return manager->getAvailableDeviceTypes()[0]->getDeviceNames (true).contains (endpoints->microphone()); }));
    manager->removeAudioCallback (&capture);
    CaptureCallback again;
    manager->addAudioCallback (&again);
    close_direct_sound_device();
    reopen_direct_sound_device();
    EXPECT_TRUE (device_is_on (*manager, *endpoints));
    EXPECT_TRUE (run_until ([&] { return again.counterRun (true) >= 12000; }, 5000));

    manager->removeAudioCallback (&again);
    close_direct_sound_device();
    set_device_name ("KT");
}

TEST (SharedSoundDevice, WithoutTheModelsEndpointsItTakesTheTypesDefaults)
{
    SKIP_WITHOUT_SOUND_SERVER();
    simaudio::SimulatedEndpoints someOtherCard (unique_model ("OTHER"));

    set_device_name (unique_model ("NOSUCH"));
    auto* manager = get_direct_sound_manager();
    close_direct_sound_device();
    reopen_direct_sound_device();

    auto* type = manager->getCurrentDeviceTypeObject();
    ASSERT_NE (manager->getCurrentAudioDevice(), nullptr);   // the server always has a sink
    EXPECT_TRUE (type->getDeviceNames (false).contains (manager->getAudioDeviceSetup().outputDeviceName));
    EXPECT_FALSE (manager->getCurrentAudioDevice()->getName().contains ("NOSUCH"));

    close_direct_sound_device();
    set_device_name ("KT");
}
#endif
