#include "support/graph_page_test_support.h"
#include "effects/known_plugins.h"

void GraphPageTest::SetUp()
{
    scan_crash_marker().deleteFile();
}

void GraphPageTest::TearDown()
{
    closePage();
    scan_crash_marker().deleteFile();
}

void GraphPageTest::openPage()
{
    page = std::make_unique<GraphDocumentComponent> (effects.formats, devices);
    page->setBounds (0, 0, 600, 765);
    host.setOpaque (true);
    host.setBounds (40, 30, 600, 765);
    host.addAndMakeVisible (*page);
    host.addToDesktop (0);
    host.setVisible (true);
    ASSERT_TRUE (run_until ([this]
                            { return page->isShowing(); }));
    host.toFront (true);
    ASSERT_TRUE (run_until ([]
                            { return juce::Process::isForegroundProcess(); }));
}

void GraphPageTest::closePage()
{
    page.reset();
    if (host.isOnDesktop())
        host.removeFromDesktop();
}

bool GraphPageTest::waitForScanEnd (int timeoutMs)
{
    return run_until ([this]
                      { return ! column().isThreadRunning() && column().getScanButton().isEnabled(); },
                      timeoutMs);
}

int GraphPageTest::rowsShown()
{
    auto& list = column().getListBox();
    auto* content = list.getViewport()->getViewedComponent();
    return content != nullptr ? content->getHeight() / list.getRowHeight() : 0;
}

juce::StringArray GraphPageTest::nodeNames() const
{
    juce::StringArray names;
    auto& graph = page->getGraph();
    for (int i = 0; i < graph.getNumNodes(); ++i)
        names.add (graph.nodeAtIndex (i)->getProcessor()->getName());
    return names;
}

void press_key (juce::Component& onScreen, const juce::KeyPress& key)
{
    if (auto* peer = onScreen.getPeer())
    {
        juce::ModifierKeys::currentModifiers = key.getModifiers();
        peer->handleKeyPress (key);
        juce::ModifierKeys::currentModifiers = {};
    }
}

void type_text (juce::Component& onScreen, const juce::String& text)
{
    for (auto c : text)
        press_key (onScreen, juce::KeyPress ((int) c, {}, c));
}

void type_on_keyboard (const juce::String& keys)
{
    juce::ChildProcess xdotool;
    if (xdotool.start (juce::StringArray ("xdotool", "key", "--clearmodifiers", keys)))
        xdotool.waitForProcessToFinish (10000);
}
