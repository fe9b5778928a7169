#pragma once
#include <juce_audio_utils/juce_audio_utils.h>

// The live waveform while recording: the recorder feeds its thumbnail block by block and the
// view redraws as they arrive. The first 30 seconds grow from the left edge, after that the
// whole recording is squeezed into the width.
class RecordingThumbnail : public juce::Component,
                           private juce::ChangeListener
{
public:
    RecordingThumbnail();
    ~RecordingThumbnail() override;

    // The thumbnail the recorder writes into.
    juce::AudioThumbnail& getAudioThumbnail() noexcept { return liveThumbnail; }

    void paint (juce::Graphics&) override;

private:
    juce::AudioFormatManager formatManager;
    juce::AudioThumbnailCache cache { 10 };
    juce::AudioThumbnail liveThumbnail { 512, formatManager, cache };

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecordingThumbnail)
};

// What both waveform views draw with.
namespace waveform_look
{
    const juce::Colour background = juce::Colours::black.withAlpha (0.3f);
    const juce::Colour waveform (0xff5bcbfb);
    const juce::Colour marker = juce::Colour (0xffff0000).withAlpha (0.85f);
}
