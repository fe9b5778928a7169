#include "support/mainpage_test_support.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/reentrant_lock.h"

namespace
{
    // The simulated device's block at power-on.
    const std::vector<juce::uint8> factoryBlock { 0, 7, 7, 6, 6, 6, 6, 0, 0, 0, 0, 1, 0, 1, 0, 1,
                                                  1, 1, 1, 4, 0, 0, 190, 0, 1, 1, 1 };

    juce::File builtSkin()
    {
        return SimulatedDeviceLibrary::built().getParentDirectory().getChildFile ("ui");
    }
}

std::vector<juce::uint8> device_block_with (std::initializer_list<std::pair<int, int>> changes)
{
    auto block = factoryBlock;
    for (auto& c : changes)
        block[(size_t) c.first] = (juce::uint8) c.second;
    return block;
}

void use_built_skin (const ScopedProgramFolder& folder)
{
    auto ui = folder.folder().getChildFile ("ui");
    ui.deleteRecursively();
   #if JUCE_WINDOWS
    builtSkin().copyDirectoryTo (ui);
   #else
    builtSkin().createSymbolicLink (ui, true);
   #endif
    juce::ImageCache::releaseUnusedImages();
}

void MainPageTest::SetUp()
{
    if (device_param_lock == nullptr)
        device_param_lock = never_deleted<platform::ReentrantLock>();   // as the application makes it
    english_ui = 0;
    set_device_name ("KT");
    folder.writeSettings (startSettings());

    use_built_skin (folder);
    SimulatedDeviceLibrary::installInto (folder, SimulatedDeviceLibrary::built());
    sim = std::make_unique<SimulatedDeviceLibrary> (folder.folder());
    sim->reset();
}

void MainPageTest::TearDown()
{
    destroyPage();
    window.reset();
    sim.reset();
    english_ui = 0;
    set_device_name ("KT");
}

void MainPageTest::buildPage()
{
    window = std::make_unique<juce::DocumentWindow> ("main page", juce::Colours::black, 0, false);
    page = std::make_unique<left_panel>();
    page->setBounds (0, 0, 1390, 574);
    window->setContentNonOwned (page.get(), true);
}

void MainPageTest::destroyPage()
{
    if (window != nullptr)
        window->clearContentComponent();
    page.reset();
}

void MainPageTest::connect (const char* model, std::vector<juce::uint8> block)
{
    sim->setParameters ((block.empty() ? factoryBlock : block).data());
    settle();
    sim->connect (model);
    settle();
}

void user_click (juce::Button& button)
{
    ASSERT_TRUE (button.isEnabled()) << "a user cannot click a disabled control";
    button.triggerClick();
    // triggerClick posts the click; one round of the loop handles it.
    auto done = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });
    ASSERT_TRUE (run_until ([done] { return *done; }));
}

void user_drag (juce::Slider& slider, int value)
{
    ASSERT_TRUE (slider.isEnabled()) << "a user cannot drag a disabled slider";
    slider.setValue (value, juce::sendNotificationSync);
}

juce::String MainPageTest::shown (juce::ImageButton& view) const
{
    const auto image = view.getNormalImage();
    const auto& i = page->images;
    const std::pair<const juce::Image*, const char*> names[] = {
        { &i.noconnect, "noconnect" }, { &i.connecting[0], "connecting" }, { &i.connecting[1], "connecting1" },
        { &i.connecting[2], "connecting2" }, { &i.connect, "connect" }, { &i.zr7connect, "zr7connect" },
        { &i.kt4, "kt4" }, { &i.kt4off, "kt4off" }, { &i.headClose, "head_close" }, { &i.headWork, "head_work" },
        { &i.headPair, "head_pair" }, { &i.mainConnected, "main_connected" }, { &i.mainUnconnect, "main_unconnect" },
        { &i.mainPair, "main_pair" },
    };
    if (! image.isValid())
        return "none";
    for (auto& n : names)
        if (image == *n.first)
            return n.second;
    return "other";
}

int MainPageTest::batteryLook() const
{
    for (int n = 1; n <= 6; ++n)
        if (&page->batteryIndicator->getLookAndFeel() == &page->batteryLooks[n - 1])
            return n;
    return 0;
}
