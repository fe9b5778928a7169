#include "effects/PluginWindow.h"
#include "core/process_globals.h"

PluginWindow::PluginWindow (const juce::String& title, juce::Colour background, int buttons)
    : DocumentWindow (title, background, buttons)
{
    openPluginWindows.add (this);
}

PluginWindow::~PluginWindow()
{
    openPluginWindows.removeAllInstancesOf (this);
    clearContentComponent();
}

void PluginWindow::closeButtonPressed()
{
    delete this;
}

void PluginWindow::closeAllPluginWindows()
{
    if (openPluginWindows.isEmpty())
        return;

    for (int i = openPluginWindows.size(); --i >= 0;)
        delete openPluginWindows[i];

    juce::Component modalStandIn;
    modalStandIn.enterModalState (false);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    modalStandIn.exitModalState (0);
}
