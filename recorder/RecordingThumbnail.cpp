#include "recorder/RecordingThumbnail.h"
#include "recorder/waveform_geometry.h"

RecordingThumbnail::RecordingThumbnail()
{
    formatManager.registerBasicFormats();
    liveThumbnail.addChangeListener (this);
}

RecordingThumbnail::~RecordingThumbnail()
{
    liveThumbnail.removeChangeListener (this);
}

void RecordingThumbnail::paint (juce::Graphics& g)
{
    g.fillAll (waveform_look::background);
    g.setColour (waveform_look::waveform);

    const auto length = liveThumbnail.getTotalLength();
    if (length > 0.0)
        liveThumbnail.drawChannels (g, getLocalBounds().reduced (2), 0.0, waveform_geometry::live_view_seconds (length), 1.0f);
    else
        g.setFont (14.0f);   // an empty live view is the dark area alone
}

void RecordingThumbnail::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &liveThumbnail)
        repaint();
}
