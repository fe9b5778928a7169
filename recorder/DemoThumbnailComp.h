#pragma once
#include <juce_audio_utils/juce_audio_utils.h>

// The finished take's waveform with a play-position line. It always shows the whole file;
// clicking into it moves playback to the clicked point and plays from there.
class DemoThumbnailComp : public juce::Component,
                          public juce::ChangeListener,
                          public juce::FileDragAndDropTarget,
                          public juce::ChangeBroadcaster,
                          private juce::ScrollBar::Listener,
                          private juce::Timer
{
public:
    DemoThumbnailComp (juce::AudioFormatManager& formatManager, juce::AudioTransportSource& transport);
    ~DemoThumbnailComp() override;

    // Shows a file (an empty or missing one empties the view; a folder changes nothing).
    void setFile (const juce::File& file);

    // The part of the file drawn, in seconds.
    void setRange (juce::Range<double> newRange);
    juce::Range<double> getVisibleRange() const noexcept { return visibleRange; }

    const juce::AudioThumbnail& getThumbnail() const noexcept { return takeThumbnail; }
    const juce::DrawableRectangle& getPositionMarker() const noexcept { return positionMarker; }
    juce::File getLastDroppedFile() const noexcept { return lastDroppedFile; }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    juce::AudioTransportSource& transport;
    juce::ScrollBar scrollBar { false };
    juce::AudioThumbnailCache cache { 5 };
    juce::AudioThumbnail takeThumbnail;
    juce::Range<double> visibleRange;
    juce::File lastDroppedFile;
    juce::DrawableRectangle positionMarker;

    void updatePositionMarker();
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DemoThumbnailComp)
};
