#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A preloader of the plug-in libraries under vst\. Nothing starts it: plug-ins are
// loaded through the plug-in formats instead.
class dll_load_thread : public juce::Component,
                        public juce::Thread
{
public:
    dll_load_thread() : Thread ("loadlib") {}
    void run() override;
};
