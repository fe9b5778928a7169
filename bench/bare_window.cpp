// The yardstick for start-up figures: the smallest JUCE program with a window of the
// panel's size, built from the same JUCE library.
#include <juce_gui_basics/juce_gui_basics.h>

class BareWindowApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "bare window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override          { return true; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> ("bare window", juce::Colours::darkgrey, juce::DocumentWindow::allButtons);
        window->centreWithSize (1008, 600);
        window->setVisible (true);
    }
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};

START_JUCE_APPLICATION (BareWindowApp)
