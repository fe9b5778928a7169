#include "recorder/DemoThumbnailComp.h"
#include "recorder/RecordingThumbnail.h"
#include "recorder/waveform_geometry.h"

DemoThumbnailComp::DemoThumbnailComp (juce::AudioFormatManager& formatManager, juce::AudioTransportSource& transportSource)
    : transport (transportSource), takeThumbnail (512, formatManager, cache)
{
    takeThumbnail.addChangeListener (this);

    addAndMakeVisible (scrollBar);
    scrollBar.setAutoHide (false);
    scrollBar.addListener (this);

    positionMarker.setFill (waveform_look::marker);
    addAndMakeVisible (positionMarker);
}

DemoThumbnailComp::~DemoThumbnailComp()
{
    scrollBar.removeListener (this);
    takeThumbnail.removeChangeListener (this);
}

void DemoThumbnailComp::setFile (const juce::File& file)
{
    if (file.isDirectory())
        return;

    // The file's modification time is part of the thumbnail's key: a new take under an old
    // take's name must never be drawn from the old take's cached summary.
    takeThumbnail.setSource (new juce::FileInputSource (file, true));

    const juce::Range<double> range (0.0, juce::jmax (0.0, takeThumbnail.getTotalLength()));
    scrollBar.setRangeLimits (range);
    setRange (range);

    startTimer (25);
}

void DemoThumbnailComp::setRange (juce::Range<double> newRange)
{
    visibleRange = newRange;
    scrollBar.setCurrentRange (visibleRange);
    updatePositionMarker();
    repaint();
}

void DemoThumbnailComp::paint (juce::Graphics& g)
{
    g.fillAll (waveform_look::background);
    g.setColour (waveform_look::waveform);

    if (takeThumbnail.getTotalLength() > 0.0)
    {
        takeThumbnail.drawChannels (g, waveform_geometry::take_waveform_area (getLocalBounds(), scrollBar.getHeight()),
                                    visibleRange.getStart(), visibleRange.getEnd(), 1.0f);
    }
    else
    {
        g.setFont (14.0f);
        g.drawFittedText (juce::String::fromUTF8 ("这里显示录音波形"), getLocalBounds(), juce::Justification::centred, 2, 0.7f);
    }
}

void DemoThumbnailComp::mouseDown (const juce::MouseEvent& e)
{
    mouseDrag (e);
}

void DemoThumbnailComp::mouseDrag (const juce::MouseEvent& e)
{
    // Does nothing while no take is prepared for playback.
    transport.setPosition (waveform_geometry::position_at ((float) e.x, getWidth(), visibleRange));
}

void DemoThumbnailComp::mouseUp (const juce::MouseEvent&)
{
    transport.start();
}

void DemoThumbnailComp::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto length = takeThumbnail.getTotalLength();
    if (length > 0.0)
    {
        visibleRange = waveform_geometry::wheel_range (visibleRange, length, wheel.deltaX);
        repaint();
    }
}

bool DemoThumbnailComp::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void DemoThumbnailComp::filesDropped (const juce::StringArray& files, int, int)
{
    lastDroppedFile = juce::File (files[0]);
    sendChangeMessage();
}

void DemoThumbnailComp::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

void DemoThumbnailComp::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollBar)
        setRange (visibleRange.movedToStartAt (newRangeStart));
}

void DemoThumbnailComp::timerCallback()
{
    updatePositionMarker();
}

void DemoThumbnailComp::updatePositionMarker()
{
    const auto marker = waveform_geometry::play_marker (transport.getCurrentPosition(), visibleRange,
                                                        getWidth(), getHeight(), scrollBar.getHeight());
    positionMarker.setVisible (marker.has_value() && (transport.isPlaying() || isMouseButtonDown()));
    if (marker.has_value())
        positionMarker.setRectangle (juce::Parallelogram<float> (*marker));
}
