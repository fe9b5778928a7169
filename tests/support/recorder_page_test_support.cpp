#include "support/recorder_page_test_support.h"
#include "platform/reentrant_lock.h"
#if DESKPANEL_MP3_DECODER
#include "mp3_test_support.h"
#endif
#include "platform/sound_device_types.h"
#include "core/process_globals.h"
#include "recorder/record_panel.h"

namespace
{
    // Endpoint lists with one speaker and no microphone.
    class OutputOnlyType : public juce::AudioIODeviceType
    {
    public:
        OutputOnlyType() : AudioIODeviceType ("DirectSound") {}
        void scanForDevices() override {}
        juce::StringArray getDeviceNames (bool wantInputs) const override
        {
            return wantInputs ? juce::StringArray() : juce::StringArray ("Speakers (QX USB Audio)");
        }
        int getDefaultDeviceIndex (bool) const override { return 0; }
        int getIndexOfDevice (juce::AudioIODevice* d, bool asInput) const override
        {
            return d != nullptr && ! asInput ? 0 : -1;
        }
        bool hasSeparateInputsAndOutputs() const override { return true; }
        juce::AudioIODevice* createDevice (const juce::String& out, const juce::String&) override
        {
            return out.isEmpty() ? nullptr : new RateOnlyDevice (48000);
        }
    };
}

void RecorderPageTest::SetUp()
{
    english_ui = 0;
    if (device_param_lock == nullptr)
        device_param_lock = new platform::ReentrantLock();

    use_built_skin (folder);

    if (useSimulatedEndpoints())
    {
#if JUCE_WINDOWS
        // Under Wine the endpoints exist before the process starts: the test stage makes them.
        model = juce::SystemStats::getEnvironmentVariable ("DESKPANEL_WINE_MODEL", {});
        if (model.isEmpty())
            GTEST_SKIP() << "no simulated endpoints were made for this run";
#else
        SKIP_WITHOUT_SOUND_SERVER();
        model = unique_model ("RP");
        endpoints = std::make_unique<simaudio::SimulatedEndpoints> (model.toStdString(), rate(), 2);
        ASSERT_TRUE (endpoints->active());
        ASSERT_TRUE (endpoints->setSignal (simaudio::Signal::counter()));
#endif
        set_device_name (model);
        get_direct_sound_manager();
        close_direct_sound_device();
        reopen_direct_sound_device();
        const auto setup = direct_sound_manager->getAudioDeviceSetup();
        ASSERT_TRUE (setup.inputDeviceName.contains (model)) << setup.inputDeviceName;
        ASSERT_TRUE (setup.outputDeviceName.contains (model)) << setup.outputDeviceName;
    }
    buildPage();
}

void RecorderPageTest::TearDown()
{
    destroyPage();
    close_direct_sound_device();
    set_device_name ("KT");
    english_ui = 0;
}

void RecorderPageTest::buildPage()
{
    window = std::make_unique<juce::DocumentWindow> ("record page", juce::Colours::black, 0, false);
    page = std::make_unique<record_panel>();
    auto content = std::make_unique<recPanel>();
    content->setBounds (0, 0, 822, 238);
    content->clock = []
    { return juce::Time (2024, 0, 3, 9, 5, 7, 0, true); };
    activeRecorderPanel = content.get();
    page->setRecorder (std::move (content));
    page->setSize (822, 238);
    window->setContentNonOwned (page.get(), true);
    window->setVisible (true);
}

void RecorderPageTest::destroyPage()
{
    if (window != nullptr)
        window->clearContentComponent();
    page.reset();
    window.reset();
}

void RecorderPageTest::waitForLiveSeconds (double seconds)
{
    EXPECT_TRUE (run_until ([&]
                            { return liveSeconds() >= seconds; },
                            (int) (seconds * 1000) + 10000))
        << "only " << liveSeconds() << " s recorded";
}

void RecorderPageTest::recordSeconds (double seconds)
{
    click (*rec().recordButton);
    ASSERT_TRUE (rec().isRecording());
    waitForLiveSeconds (seconds);
    click (*rec().recordButton);
    ASSERT_FALSE (rec().isRecording());
}

void RecorderPageWithoutInput::SetUp()
{
    realManager = std::exchange (direct_sound_manager, nullptr);
    outputOnly = std::make_unique<juce::AudioDeviceManager>();
    outputOnly->addAudioDeviceType (std::make_unique<OutputOnlyType>());
    prepare_direct_sound_manager (*outputOnly);
    direct_sound_manager = outputOnly.get();
    RecorderPageTest::SetUp();
}

void RecorderPageWithoutInput::TearDown()
{
    RecorderPageTest::TearDown();
    direct_sound_manager = realManager;
    recorder_device_manager = realManager;
    outputOnly.reset();
}

//==============================================================================
//==============================================================================
bool shows (const mode_btn_lookfeel& look, const juce::String& folder)
{
    const auto image = [&] (const char* n)
    { return skin::skin_image (folder + n); };
    return image ("2.png").isValid() && look.over.get() == image ("3.png") && look.on.get() == image ("4.png") && look.normal.get() == image ("2.png") && look.disabled.get() == image ("1.png");
}

juce::MouseEvent mouse_event (juce::Component& c, int x)
{
    const juce::Point<float> at ((float) x, (float) c.getHeight() / 2);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, at, now, 1, false);
}

void mouseDownAt (juce::Component& c, int x) { c.mouseDown (mouse_event (c, x)); }
void mouseUpAt (juce::Component& c, int x) { c.mouseUp (mouse_event (c, x)); }

juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}

namespace
{
    bool is_waveform_colour (juce::Colour p)
    {
        return p.getAlpha() > 128 && p.getBlue() > 150 && p.getGreen() > 100 && p.getRed() < 160;
    }
}

int text_pixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += is_waveform_colour (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

int waveform_columns (const juce::Image& image, int x0, int x1)
{
    int columns = 0;
    for (int x = juce::jmax (0, x0); x < juce::jmin (x1, image.getWidth()); ++x)
        for (int y = 0; y < image.getHeight(); ++y)
            if (is_waveform_colour (image.getPixelAt (x, y)))
            {
                ++columns;
                break;
            }
    return columns;
}

void expect_mp3_of (const juce::File& mp3, const TakeContents& take)
{
#if DESKPANEL_MP3_DECODER
    juce::MemoryBlock bytes;
    ASSERT_TRUE (mp3.loadFileAsData (bytes)) << mp3.getFullPathName();
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    const auto decoded = mp3test::decode_mp3 (mp3test::Bytes (data, data + bytes.getSize()));
    ASSERT_TRUE (decoded.ok) << mp3.getFullPathName();
    EXPECT_EQ (decoded.rate, (int) take.rate);
    EXPECT_EQ (decoded.channels, take.channels);
    EXPECT_EQ ((size_t) decoded.frames(), take.length());   // gapless: the LAME tag's delay and padding removed
#else
    ADD_FAILURE() << "this build has no MP3 decoder for tests: " << mp3.getFullPathName() << " " << take.length();
#endif
}

#if ! JUCE_WINDOWS
namespace
{
    std::vector<std::int16_t> sound_frames (const std::vector<std::int16_t>& frames)
    {
        std::vector<std::int16_t> out;
        out.reserve (frames.size());
        for (size_t i = 0; i + 1 < frames.size(); i += 2)
            if (frames[i] != 0 || frames[i + 1] != 0)
                out.insert (out.end(), { frames[i], frames[i + 1] });
        return out;
    }
}

// How the sound the monitor heard lines up with the take: each heard frame is looked for in
// the take after the one before it. Under heavy load a sink may run dry (silence, left out) or
// the read-ahead may fall behind (a short stretch of the take is skipped): those show as breaks.
// A changed sample (gain, resampling) is found nowhere and ends the walk.
HeardPlayback heard_playback (const simaudio::SimulatedEndpoints& endpoints, const TakeContents& take)
{
    const auto heard = sound_frames (endpoints.heard()), played = sound_frames (take.frames);
    HeardPlayback result;
    result.takeFrames = played.size() / 2;
    if (result.takeFrames == 0)
        return result;

    size_t next = 0;   // the take frame expected next
    bool started = false;
    for (size_t h = 0; h + 1 < heard.size(); h += 2)
    {
        const auto matches = [&] (size_t t)
        { return played[t * 2] == heard[h] && played[t * 2 + 1] == heard[h + 1]; };
        if (! started)
        {
            if (! matches (0))
                continue;   // heard before the take began
            started = true;
        }
        if (next < result.takeFrames && matches (next))
        {
            ++next;
            ++result.matched;
            continue;
        }
        auto t = next;
        while (t < result.takeFrames && ! matches (t))
            ++t;
        if (t == result.takeFrames)
        {
            ++result.foreign;
            break;
        }
        ++result.breaks;
        ++result.matched;
        next = t + 1;
    }
    return result;
}

juce::String HeardPlayback::describe() const
{
    return juce::String ((int) matched) + " of " + juce::String ((int) takeFrames) + " take frames heard in order, " + juce::String ((int) breaks) + " breaks, " + juce::String ((int) foreign) + " frames not of the take";
}
#endif
