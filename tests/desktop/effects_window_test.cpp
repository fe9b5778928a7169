// Plug-in windows: the plug-in's own editor, the generic fallback, the programs list, where
// windows open, and closing them.
#include <gtest/gtest.h>
#include "support/effects_test_support.h"
#include "effects/InternalPluginFormat.h"
#include "effects/PluginWindow.h"
#include <X11/Xlib.h>

namespace
{
    class PluginWindowTest : public testing::Test
    {
    protected:
        void SetUp() override { graph = std::make_unique<FilterGraph> (fixture.formats); }
        void TearDown() override
        {
            PluginWindow::closeAllPluginWindows();
            graph.reset();
        }

        FilterGraph::Node::Ptr insert (const juce::String& plugin)
        {
            auto description = fixture.describe (plugin);
            graph->insertPlugin (&description, 0.5, 0.5);
            return graph->nodeAtIndex (graph->getNumNodes() - 1);
        }

        // The names of the native windows inside a window of ours.
        static juce::StringArray nativeChildNames (juce::Component& window)
        {
            juce::StringArray names;
            auto* display = XOpenDisplay (nullptr);
            std::function<void (Window)> walk = [&] (Window w)
            {
                Window root, parent, *children = nullptr;
                unsigned int count = 0;
                if (XQueryTree (display, w, &root, &parent, &children, &count) == 0)
                    return;
                for (unsigned int i = 0; i < count; ++i)
                {
                    char* name = nullptr;
                    if (XFetchName (display, children[i], &name) && name != nullptr)
                    {
                        names.add (name);
                        XFree (name);
                    }
                    walk (children[i]);
                }
                if (children != nullptr)
                    XFree (children);
            };
            walk ((Window) (juce::pointer_sized_uint) window.getWindowHandle());
            XCloseDisplay (display);
            return names;
        }

        EffectsFixture fixture;
        std::unique_ptr<FilterGraph> graph;
    };
}

TEST_F (PluginWindowTest, ThePluginsOwnEditorIsShownNatively)
{
    auto gain = insert ("dp_gain");
    auto* window = PluginWindow::openWindowFor (gain, kindEditor);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getKind(), kindEditor);
    EXPECT_EQ (window->getName(), "DP Gain");
    EXPECT_EQ (window->getBackgroundColour(), juce::Colour (0xffadd8e6));
    EXPECT_EQ (window->getDesktopScaleFactor(), 1.0f);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (window->getContentComponent()), nullptr);
    EXPECT_EQ (window->getContentComponent()->getWidth(), 320);   // the size the plug-in asked for
    ASSERT_TRUE (run_until ([&]
                            { return nativeChildNames (*window).contains ("DP Gain editor"); }))
        << nativeChildNames (*window).joinIntoString (",");

    // Asked again: the same window.
    EXPECT_EQ (PluginWindow::openWindowFor (gain, kindEditor), window);
    EXPECT_EQ (openPluginWindows.size(), 1);

    // Its close button deletes it.
    window->closeButtonPressed();
    EXPECT_TRUE (openPluginWindows.isEmpty());
}

TEST_F (PluginWindowTest, APluginWithoutEditorGetsTheGenericOne)
{
    auto plain = insert ("dp_plain");
    auto* first = PluginWindow::openWindowFor (plain, kindEditor);
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getKind(), kindGeneric);
    EXPECT_NE (dynamic_cast<juce::GenericAudioProcessorEditor*> (first->getContentComponent()), nullptr);

    // Recorded as generic: another editor request makes one more window, a generic request
    // finds the first.
    auto* second = PluginWindow::openWindowFor (plain, kindEditor);
    EXPECT_NE (second, first);
    EXPECT_EQ (PluginWindow::openWindowFor (plain, kindGeneric), second);
    EXPECT_EQ (openPluginWindows.size(), 2);

    auto* parameters = PluginWindow::openWindowFor (plain, kindParameters);
    EXPECT_EQ (parameters->getKind(), kindParameters);
    EXPECT_EQ (PluginWindow::openWindowFor (plain, (PluginWindowKind) 7), nullptr);
    EXPECT_EQ (PluginWindow::openWindowFor (nullptr, kindEditor), nullptr);
}

TEST_F (PluginWindowTest, ProgramsWindowsAreSizedByTheirRows)
{
    struct Case
    {
        const char* plugin;
        int height;
        juce::String firstRow;
    };
    for (auto& c : { Case { "dp_plain", 25, {} }, Case { "dp_gain", 75, "Unity" }, Case { "dp_programs20", 400, "Program 1" } })
    {
        auto node = insert (c.plugin);
        auto* window = PluginWindow::openWindowFor (node, kindPrograms);
        ASSERT_NE (window, nullptr) << c.plugin;
        auto* content = dynamic_cast<ProgramAudioProcessorEditor*> (window->getContentComponent());
        ASSERT_NE (content, nullptr) << c.plugin;
        EXPECT_EQ (content->getWidth(), 400) << c.plugin;
        EXPECT_EQ (content->getHeight(), c.height) << c.plugin;

        auto* panel = dynamic_cast<juce::PropertyPanel*> (content->getChildComponent (0));
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (panel->isEmpty(), c.firstRow.isEmpty()) << c.plugin;
    }
}

TEST_F (PluginWindowTest, WindowsOpenWhereTheirNodesLastHadThem)
{
    auto gain = insert ("dp_gain");

    // Never had a window: somewhere in 0..499.
    auto* window = PluginWindow::openWindowFor (gain, kindGeneric);
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (juce::Rectangle<int> (0, 0, 500, 500).contains (window->getPosition()));

    window->setTopLeftPosition (321, 234);
    EXPECT_EQ ((int) gain->properties["uiLastX"], 321);
    EXPECT_EQ ((int) gain->properties["uiLastY"], 234);
    window->closeButtonPressed();
    window = PluginWindow::openWindowFor (gain, kindPrograms);
    EXPECT_EQ (window->getPosition(), juce::Point<int> (321, 234));

    // Saved with the document, read back: there again. A node whose document left the
    // position empty opens at (0, 0).
    auto file = fixture.programFolder.folder().getChildFile ("effect/windows.filtergraph");
    ASSERT_EQ (graph->saveAs (file, false, false, false), juce::FileBasedDocument::savedOk);
    EXPECT_TRUE (openPluginWindows.isEmpty() == false);
    ASSERT_TRUE (graph->loadFrom (file, false).wasOk());
    EXPECT_TRUE (openPluginWindows.isEmpty());   // reading a document closes them
    auto reread = graph->nodeForUid (gain->nodeID);
    ASSERT_NE (reread, nullptr);
    EXPECT_EQ (PluginWindow::openWindowFor (reread, kindGeneric)->getPosition(), juce::Point<int> (321, 234));
    auto input = graph->nodeAtIndex (0);
    EXPECT_EQ (PluginWindow::openWindowFor (input, kindGeneric)->getPosition(), juce::Point<int> (0, 0));
}

TEST_F (PluginWindowTest, ClosingAllOrOneNodesWindows)
{
    // Nothing open: returns at once, without running the message loop.
    bool ran = false;
    juce::MessageManager::callAsync ([&ran]
                                     { ran = true; });
    PluginWindow::closeAllPluginWindows();
    EXPECT_FALSE (ran);
    run_until ([&ran]
               { return ran; });

    auto gain = insert ("dp_gain");
    auto plain = insert ("dp_plain");
    PluginWindow::openWindowFor (gain, kindEditor);
    PluginWindow::openWindowFor (gain, kindPrograms);
    PluginWindow::openWindowFor (plain, kindGeneric);
    ASSERT_EQ (openPluginWindows.size(), 3);

    graph->deleteNode (gain->nodeID);
    ASSERT_EQ (openPluginWindows.size(), 1);
    EXPECT_EQ (openPluginWindows[0]->getOwnerNode(), plain.get());

    PluginWindow::openWindowFor (plain, kindPrograms);
    PluginWindow::closeAllPluginWindows();
    EXPECT_TRUE (openPluginWindows.isEmpty());

    graph->resetToDefaultGraph();
    PluginWindow::openWindowFor (graph->nodeAtIndex (0), kindGeneric);
    graph->resetToDefaultGraph();
    EXPECT_TRUE (openPluginWindows.isEmpty());
}
