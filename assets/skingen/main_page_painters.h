#pragma once
#include "skingen.h"

// The main page and the device page (main_page_painters.cpp).
namespace skingen::paint
{
    void mainColumn (juce::Graphics&, const Face&);      // left column behind picture, state and navigation
    void mainControls (juce::Graphics&, const Face&);    // upper area; text: captions separated by '|'
    void pageBackground (juce::Graphics&, const Face&);  // behind a page of the page area

    void navMode (juce::Graphics&, const Face&);
    void navRecord (juce::Graphics&, const Face&);
    void navLight (juce::Graphics&, const Face&);
    void navEq (juce::Graphics&, const Face&);
    void navCustom (juce::Graphics&, const Face&);
    void navAbout (juce::Graphics&, const Face&);

    void modePreset (juce::Graphics&, const Face&);
    void modeGame (juce::Graphics&, const Face&);
    void modeBroadcast (juce::Graphics&, const Face&);
    void modeConference (juce::Graphics&, const Face&);
    void modeSing (juce::Graphics&, const Face&);
    void modeCustom (juce::Graphics&, const Face&);

    void muteToggle (juce::Graphics&, const Face&);      // state on: muted
    void onToggle (juce::Graphics&, const Face&);
    void offToggle (juce::Graphics&, const Face&);
    void smallSwitch (juce::Graphics&, const Face&);
    void choiceButton (juce::Graphics&, const Face&);
    void pairButton (juce::Graphics&, const Face&);

    template <int level> void battery (juce::Graphics&, const Face&);   // level 1..6
    void stateIdle (juce::Graphics&, const Face&);       // grey dot and text
    void stateActive (juce::Graphics&, const Face&);     // green
    void statePairing (juce::Graphics&, const Face&);    // amber
    template <int frame> void connecting (juce::Graphics&, const Face&);   // amber, 1..3 dots
    void connectionIdle (juce::Graphics&, const Face&);
    void connectionOn (juce::Graphics&, const Face&);
    void devicePicture (juce::Graphics&, const Face&);   // state disabled: no device
}
