// The graph page driven as a user drives it: its start-up state, the plug-in list's scan and
// import (through JUCE's own file chooser), dragging a plug-in from the list onto the
// editor, the save dialog and the category save with its overwrite question, ctrl+L, and
// "load default" through the published editor.
#include "support/graph_page_test_support.h"
#include "support/scoped_env.h"
#include "support/skin_test_support.h"
#include "core/layout_table.h"
#include "core/process_globals.h"
#include "effects/known_plugins.h"
#include "effects/save_to_directory.h"
#include "platform/paths.h"

namespace
{
    const juce::String audioIn = juce::String::fromUTF8 ("音频输入");
    const juce::String audioOut = juce::String::fromUTF8 ("音频输出");

    juce::File builtProgramFolder()
    {
        // The test programs live in <build>/tests.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getSiblingFile ("program");
    }

    using skin_test::ScopedValue;
}

//==============================================================================
TEST_F (GraphPageTest, StartsWithTheDefaultGraphItsButtonsAndThePublishedEditor)
{
    // A stored list from an earlier scan is what the column shows.
    juce::KnownPluginList stored;
    stored.addType (effects.describe ("dp_gain"));
    stored.addType (effects.describe ("dp_plain"));
    ASSERT_TRUE (write_known_plugins (stored, saved_plugin_list_file()));

    openPage();
    EXPECT_EQ (graph_editor_instance, page->getEditor());
    EXPECT_EQ (nodeNames(), juce::StringArray (audioIn, audioOut));
    EXPECT_EQ (page->getGraph().getFile(), juce::File());
    EXPECT_EQ (page->getPlayer().getCurrentProcessor(), &page->getGraph().getGraph());

    struct Button
    {
        juce::TextButton* button;
        const char* text;
        juce::Rectangle<int> bounds;
        bool enabled;
    };
    const Button buttons[] = {
        { &page->getNewButton(), "新建效果", { 5, 5, 80, 20 }, true },
        { &page->getSaveButton(), "保存", { 85, 5, 80, 20 }, true },
        { &page->getSaveForOthersButton(), "保存给他人使用", { 165, 5, 100, 20 }, false },
        { &column().getScanButton(), "扫描插件", { 0, 0, 150, 30 }, true },
        { &column().getImportButton(), "导入VST插件", { 0, 30, 150, 30 }, true },
    };
    for (auto& b : buttons)
    {
        EXPECT_EQ (b.button->getButtonText(), juce::String::fromUTF8 (b.text));
        EXPECT_EQ (b.button->getBounds(), b.bounds) << b.text;
        EXPECT_EQ (b.button->isEnabled(), b.enabled) << b.text;
    }

    // The editor covers the page, the tooltip line is a strip of no height at the bottom,
    // the column sits by the layout table, over the editor.
    EXPECT_EQ (page->getEditor()->getBounds(), juce::Rectangle<int> (0, 0, 600, 765));
    EXPECT_EQ (page->getTooltipBar()->getBounds(), juce::Rectangle<int> (0, 765, 600, 0));
    // It checks the mouse while on screen, and stops while the page or its window is hidden.
    auto& tooltips = *page->getTooltipBar();
    EXPECT_TRUE (tooltips.isTimerRunning());
    page->setVisible (false);
    EXPECT_FALSE (tooltips.isTimerRunning());
    page->setVisible (true);
    EXPECT_TRUE (tooltips.isTimerRunning());
    page->getTopLevelComponent()->setVisible (false);
    EXPECT_FALSE (tooltips.isTimerRunning());
    page->getTopLevelComponent()->setVisible (true);
    EXPECT_TRUE (tooltips.isTimerRunning());
    EXPECT_EQ (column().getBounds(), juce::Rectangle<int> (450, 0, 150, 516));
    EXPECT_EQ (column().getListBox().getBounds(), juce::Rectangle<int> (0, 80, 150, 436));
    EXPECT_LT (page->getIndexOfChildComponent (page->getEditor()), page->getIndexOfChildComponent (page->getPluginList()));
    EXPECT_EQ (rowsShown(), 2);
    EXPECT_FALSE (column().isThreadRunning());
    EXPECT_FALSE (column().isTimerRunning());

    // Once the page is gone nobody can post to its editor.
    closePage();
    EXPECT_EQ (graph_editor_instance, nullptr);
    EXPECT_FALSE (post_load_default_effect());
}

TEST_F (GraphPageTest, NormalLayoutGivesTheTallerList)
{
    ScopedValue<const LayoutTable*> layout (layout_table, &LayoutTable::normal());
    openPage();
    EXPECT_EQ (column().getBounds(), juce::Rectangle<int> (450, 0, 150, 715));
    EXPECT_EQ (column().getListBox().getBounds(), juce::Rectangle<int> (0, 80, 150, 600));
}

TEST_F (GraphPageTest, StartSoftLoadsTheShippedDefaultEffectWhileTheEditorExists)
{
    // The program folder as the build lays it out: the default document and its plug-in.
    const auto shipped = builtProgramFolder();
    ASSERT_TRUE (shipped.getChildFile ("effect/default.filtergraph").copyFileTo (effects.programFolder.file ("\\effect\\default.filtergraph")));
    effects.installPlugin ("dp_gain");

    openPage();
    EXPECT_TRUE (post_load_default_effect());
    ASSERT_TRUE (run_until ([this]
                            { return page->getGraph().getNumNodes() == 3; }));
    EXPECT_EQ (nodeNames(), juce::StringArray (audioIn, audioOut, "DP Gain"));
    EXPECT_EQ (page->getGraph().getConnections().size(), 4u);
    EXPECT_EQ (page->getGraph().getFile(), effects.programFolder.file ("\\effect\\default.filtergraph"));
}

TEST_F (GraphPageTest, PaintsItsBackgroundPicture)
{
    const auto picture = builtProgramFolder().getChildFile ("ui/ktcn/PANEL/effect_made600-765.jpg");
    const auto inProgramFolder = effects.programFolder.file ("\\ui\\ktcn\\PANEL\\effect_made600-765.jpg");
    inProgramFolder.getParentDirectory().createDirectory();
    ASSERT_TRUE (picture.copyFileTo (inProgramFolder));
    ScopedValue<int> chinese (english_ui, 0);
    openPage();

    const auto expected = juce::ImageFileFormat::loadFrom (picture);
    const auto shot = page->createComponentSnapshot ({ 0, 0, 600, 765 }, true, 1.0f);
    // Points the page's controls leave free: the editor's surface and the list's empty rows.
    for (auto p : { juce::Point<int> (30, 300), juce::Point<int> (400, 700), juce::Point<int> (520, 740) })
        EXPECT_EQ (shot.getPixelAt (p.x, p.y).toDisplayString (false), expected.getPixelAt (p.x, p.y).toDisplayString (false)) << p.toString();
}

//==============================================================================
TEST_F (GraphPageTest, ScanShowsItsProgressThenListsAndStoresThePlugins)
{
    for (auto* name : { "dp_gain", "dp_plain", "dp_midi", "dp_garbage" })
        effects.installPlugin (name);
    openPage();

    click (column().getScanButton());

    // The thread cannot finish while the click is being handled: what shows now is the scan.
    EXPECT_EQ (column().getScanButton().getButtonText(), juce::String::fromUTF8 ("正在扫描..."));
    EXPECT_FALSE (column().getScanButton().isEnabled());
    EXPECT_FALSE (column().getListBox().isEnabled());
    EXPECT_TRUE (column().getImportButton().isEnabled());
    EXPECT_TRUE (column().isThreadRunning());
    EXPECT_TRUE (column().isTimerRunning());

    ASSERT_TRUE (waitForScanEnd());
    EXPECT_EQ (column().getScanButton().getButtonText(), juce::String::fromUTF8 ("扫描插件"));
    EXPECT_TRUE (column().getListBox().isEnabled());
    EXPECT_EQ (rowsShown(), 3);
    EXPECT_EQ (page->getKnownPlugins().getNumTypes(), 3);

    auto xml = juce::parseXML (saved_plugin_list_file());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 3);
    EXPECT_NE (xml->getChildByAttribute ("file", "./vst/" + EffectsFixture::pluginFileName ("dp_midi")), nullptr);

    // The list keeps refreshing every 500 ms after the scan: a plug-in the list gains shows.
    EXPECT_TRUE (column().isTimerRunning());
    page->getKnownPlugins().addType (effects.describe ("dp_programs20"));
    EXPECT_TRUE (run_until ([this]
                            { return rowsShown() == 4; },
                            5000));
}

namespace
{
    // The column whose scan thread, once the scan is over and the controls show it, stays
    // alive until told to end: a click then falls in the scan's last moments.
    class EndingScanColumn : public plugin_list
    {
    public:
        using plugin_list::plugin_list;

        ~EndingScanColumn() override
        {
            release.signal();
            stopThread (10000);
        }

        void run() override
        {
            plugin_list::run();
            ending.signal();
            release.wait (20000);
        }

        juce::WaitableEvent ending, release;
    };
}

TEST_F (GraphPageTest, ScanClickedWhileTheScanEndsChangesNothing)
{
    effects.installPlugin ("dp_gain");
    juce::KnownPluginList known;
    EndingScanColumn ending (&known, { 0, 80, 150, 436 });
    ending.setBounds (40, 30, 150, 516);
    ending.addToDesktop (0);
    ending.setVisible (true);
    ASSERT_TRUE (run_until ([&]
                            { return ending.isShowing(); }));

    click (ending.getScanButton());
    ASSERT_TRUE (run_until ([&]
                            { return ending.ending.wait (0); },
                            30000));
    run_until ([&]
               { return ending.getScanButton().isEnabled(); });
    ASSERT_TRUE (ending.isThreadRunning());

    // The button is back and enabled while the thread still ends: a click starts nothing
    // and leaves the controls as they are.
    click (ending.getScanButton());
    EXPECT_EQ (ending.getScanButton().getButtonText(), juce::String::fromUTF8 ("扫描插件"));
    EXPECT_TRUE (ending.getScanButton().isEnabled());
    EXPECT_TRUE (ending.getListBox().isEnabled());

    ending.release.signal();
    ASSERT_TRUE (run_until ([&]
                            { return ! ending.isThreadRunning(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (700);
    EXPECT_EQ (ending.getScanButton().getButtonText(), juce::String::fromUTF8 ("扫描插件"));
    EXPECT_TRUE (ending.getScanButton().isEnabled());

    // The next click scans again.
    click (ending.getScanButton());
    EXPECT_EQ (ending.getScanButton().getButtonText(), juce::String::fromUTF8 ("正在扫描..."));
    ending.release.signal();
    EXPECT_TRUE (run_until ([&]
                            { return ! ending.isThreadRunning() && ending.getScanButton().isEnabled(); },
                            30000));
    ending.removeFromDesktop();
}

TEST_F (GraphPageTest, ClosingThePageDuringAScanEndsTheScanFirst)
{
    for (auto* name : { "dp_gain", "dp_plain", "dp_midi", "dp_programs20" })
        effects.installPlugin (name);
    openPage();
    click (column().getScanButton());
    ASSERT_TRUE (column().isThreadRunning());

    // The thread is still scanning or waits for the message thread: either way the page goes
    // without a crash or a hang, and the thread's members are gone only after it.
    closePage();
    EXPECT_EQ (graph_editor_instance, nullptr);
}

//==============================================================================
namespace
{
    // The files of JUCE's file chooser box, clicked as a user clicks them: the first alone,
    // the others with ctrl held. The box lists them in name order (the folder holds only them).
    bool chooseFilesInChooser (PeerMouse& mouse, const juce::StringArray& names)
    {
        auto* box = modal_of_type<juce::FileChooserDialogBox>();
        auto* browser = box != nullptr ? find_descendant<juce::FileBrowserComponent> (*box) : nullptr;
        auto* list = box != nullptr ? find_descendant<juce::FileListComponent> (*box) : nullptr;
        if (list == nullptr || browser == nullptr || static_cast<juce::ListBox*> (list)->getModel()->getNumRows() != names.size())
            return false;

        for (int row = 0; row < names.size(); ++row)
        {
            mouse.letTimePass (600);
            mouse.holdKeys (row == 0 ? juce::ModifierKeys() : juce::ModifierKeys (juce::ModifierKeys::ctrlModifier));
            mouse.click (*list, list->getRowPosition (row, true).getCentre());
        }
        mouse.holdKeys ({});

        juce::StringArray selected;
        for (int i = 0; i < browser->getNumSelectedFiles(); ++i)
            selected.add (browser->getSelectedFile (i).getFileName());
        selected.sort (false);
        return selected == names;
    }

    bool pressChooserButton (PeerMouse& mouse, const juce::String& text)
    {
        auto* box = modal_of_type<juce::FileChooserDialogBox>();
        if (box == nullptr)
            return false;
        auto* button = find_descendant<juce::TextButton> (*box, [&] (juce::TextButton& b)
                                                          { return b.getButtonText() == text; });
        if (button == nullptr || ! button->isEnabled())
            return false;
        mouse.click (*button, button->getLocalBounds().getCentre());
        return true;
    }
}

TEST_F (GraphPageTest, ImportCopiesTheChosenFilesAndScansOnce)
{
    // Two plug-ins in a folder of their own, the chooser's starting point.
    juce::TemporaryFile downloads;
    downloads.getFile().createDirectory();
    for (auto* name : { "dp_gain", "dp_plain" })
        ASSERT_TRUE (EffectsFixture::builtPlugin (name).copyFileTo (downloads.getFile().getChildFile (EffectsFixture::pluginFileName (name))));
    const auto startFolder = juce::File::getCurrentWorkingDirectory();
    downloads.getFile().setAsCurrentWorkingDirectory();

    openPage();
    column().useNativeFileChooser = false;
    juce::String title;
    const bool answered = run_with_modal_steps ([&]
                                                { click (column().getImportButton()); },
                                                { [&]
                                                  {
                                                      if (auto* box = modal_of_type<juce::FileChooserDialogBox>())
                                                          title = box->getName();
                                                      return chooseFilesInChooser (mouse, { EffectsFixture::pluginFileName ("dp_gain"), EffectsFixture::pluginFileName ("dp_plain") });
                                                  },
                                                  [&]
                                                  { return pressChooserButton (mouse, "Open"); } });
    startFolder.setAsCurrentWorkingDirectory();
    ASSERT_TRUE (answered);
    EXPECT_EQ (title, juce::String::fromUTF8 ("请选择VST插件,如果有多个文件,请一并选择"));

    // Both files are in the vst folder and one scan lists them.
    for (auto* name : { "dp_gain", "dp_plain" })
        EXPECT_TRUE (vst_folder().getChildFile (EffectsFixture::pluginFileName (name)).hasIdenticalContentTo (EffectsFixture::builtPlugin (name))) << name;
    EXPECT_EQ (column().getScanButton().getButtonText(), juce::String::fromUTF8 ("正在扫描..."));
    ASSERT_TRUE (waitForScanEnd());
    EXPECT_EQ (page->getKnownPlugins().getNumTypes(), 2);
    EXPECT_EQ (rowsShown(), 2);
}

TEST_F (GraphPageTest, ImportCancelledChangesNothing)
{
    openPage();
    column().useNativeFileChooser = false;
    ASSERT_TRUE (run_with_modal_steps ([&]
                                       { click (column().getImportButton()); },
                                       { [&]
                                         { return pressChooserButton (mouse, "Cancel"); } }));

    EXPECT_FALSE (column().isThreadRunning());
    EXPECT_FALSE (column().isTimerRunning());
    EXPECT_EQ (column().getScanButton().getButtonText(), juce::String::fromUTF8 ("扫描插件"));
    EXPECT_TRUE (vst_folder().findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty());
    EXPECT_FALSE (saved_plugin_list_file().exists());
}

//==============================================================================
TEST_F (GraphPageTest, DraggingARowOntoTheEditorPlacesThePluginAtTheDropPoint)
{
    effects.installPlugin ("dp_gain");
    effects.installPlugin ("dp_plain");
    openPage();
    click (column().getScanButton());
    ASSERT_TRUE (waitForScanEnd());
    ASSERT_EQ (rowsShown(), 2);

    // The second row, dragged from the list to a point of the editor.
    auto& list = column().getListBox();
    const auto row = page->getLocalPoint (&list, list.getRowPosition (1, true).getCentre());
    const juce::Point<int> drop (200, 400);
    const auto expected = page->getKnownPlugins().getTypes()[1].name;

    mouse.letTimePass (1000);
    mouse.press (*page, row);
    mouse.dragTo (*page, drop);
    mouse.release (*page, drop);
    ASSERT_TRUE (run_until ([this]
                            { return page->getGraph().getNumNodes() == 3; }));

    auto node = page->getGraph().nodeAtIndex (2);
    juce::PluginDescription placed;
    dynamic_cast<juce::AudioPluginInstance*> (node->getProcessor())->fillInPluginDescription (placed);
    EXPECT_EQ (placed.name, expected);
    const auto at = page->getGraph().readNodePosition (node->nodeID);
    EXPECT_DOUBLE_EQ (at.x, 200.0 / 600.0);
    EXPECT_DOUBLE_EQ (at.y, 400.0 / 765.0);
    ASSERT_TRUE (run_until ([&]
                            { return page->getEditor()->filterComponentFor (node->nodeID) != nullptr; }));
    EXPECT_EQ (page->getEditor()->filterComponentFor (node->nodeID)->getBounds().getCentre(), drop);

    // The drag's image fades out on a window of its own; it must be gone before the test's
    // windowing ends, or it is destroyed after the display has closed.
    EXPECT_TRUE (run_until ([]
                            { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}

TEST_F (GraphPageTest, DropDescriptionsNameTheFirstRowOnly)
{
    openPage();
    EXPECT_EQ (page->pluginForDrop ("1"), nullptr);   // an empty list places nothing

    for (auto* name : { "dp_gain", "dp_plain", "dp_midi" })
        page->getKnownPlugins().addType (effects.describe (name));
    const auto types = page->getKnownPlugins().getTypes();

    auto* second = page->pluginForDrop ("2, 5, 7");
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->name, types[1].name);
    for (auto* nothing : { "", "abc", "0", "4", "-1", "99999999999999999999" })
        EXPECT_EQ (page->pluginForDrop (nothing), nullptr) << nothing;

    // Outside the window that hosts it (the main window), the page places nothing.
    host.removeChildComponent (page.get());
    EXPECT_EQ (page->pluginForDrop ("1"), nullptr);
    host.addAndMakeVisible (*page);
}

//==============================================================================
namespace
{
    // The save dialog, once it is up.
    save_to_directory* dialog()
    {
        auto* window = modal_of_type<save_to_directory_window>();
        return window != nullptr ? &window->getContent() : nullptr;
    }

    // Types a name into the dialog's field as a user does.
    bool enterName (PeerMouse& mouse, const juce::String& name)
    {
        auto* d = dialog();
        if (d == nullptr)
            return false;
        auto& field = d->getNameField();
        mouse.click (field, field.getLocalBounds().getCentre());
        field.selectAll();
        type_text (field, name);
        return field.getText() == name;
    }

    bool pressAdd (PeerMouse& mouse)
    {
        auto* d = dialog();
        if (d == nullptr)
            return false;
        mouse.letTimePass (600);
#if JUCE_WINDOWS
        // The click's notice runs a modal loop inside the mouse-up; afterwards JUCE on Windows
        // finds the real (never pressed) button up and sends the add button a second mouse-up,
        // which it takes for a second click. A click posted as the button's own is one click.
        d->getAddButton().triggerClick();
#else
        mouse.click (d->getAddButton(), d->getAddButton().getLocalBounds().getCentre());
#endif
        return true;
    }
}

TEST_F (GraphPageTest, SaveDialogWithoutCategoriesClosesAfterItsNotice)
{
    ScopedValue<int> english (english_ui, 1);
    openPage();

    AlertText notice;
    ASSERT_TRUE (run_with_modal_steps ([&]
                                       { click (page->getSaveButton()); },
                                       { [&]
                                         { return dialog() != nullptr && dialog()->getCategoryBox().getNumItems() == 0; },
                                         [&]
                                         { return enterName (mouse, "Warm"); },
                                         [&]
                                         { return pressAdd (mouse); },
                                         [&]
                                         { return read_alert (notice) && press_alert_button ("OK"); },
                                         [&]
                                         { return dialog() == nullptr; } }));
    EXPECT_EQ (notice.title, "Tip");
    EXPECT_EQ (notice.message, "No category has been created yet. Please go to the list page to create a category before saving!");
    EXPECT_EQ (page->getGraph().getFile(), juce::File());
    EXPECT_TRUE (effects.programFolder.folder().getChildFile ("effect").findChildFiles (juce::File::findFilesAndDirectories, true).isEmpty());
}

TEST_F (GraphPageTest, SaveDialogRefusesNamesThatAreNoFileName)
{
    effects.programFolder.folder().getChildFile ("effect/Vocal").createDirectory();
    ScopedValue<int> english (english_ui, 1);
    openPage();

    std::vector<std::function<bool()>> steps { [&]
                                               { return dialog() != nullptr; } };
    juce::StringArray notices;
    for (auto* bad : { "   ", "a/b", "a\\b", "..", "CON", "x:y", "what?" })
    {
        steps.push_back ([&, bad]
                         { return enterName (mouse, bad); });
        steps.push_back ([&]
                         { return pressAdd (mouse); });
        steps.push_back ([&]
                         {
                             AlertText seen;
                             if (! read_alert (seen) || ! press_alert_button ("OK"))
                                 return false;
                             notices.add (seen.title + ": " + seen.message);
                             return true; });
        steps.push_back ([&]
                         { return juce::Component::getCurrentlyModalComponent() == modal_of_type<save_to_directory_window>(); });
    }
    // The user gives up with the close button: nothing is saved.
    steps.push_back ([&]
                     {
                         auto* window = modal_of_type<save_to_directory_window>();
                         if (window == nullptr)
                             return false;
                         window->closeButtonPressed();
                         return true; });
    // Which step a failure stopped at.
    size_t stepsDone = 0;
    for (auto& step : steps)
        step = [&stepsDone, inner = step]
        { return inner() && ++stepsDone > 0; };
    ASSERT_TRUE (run_with_modal_steps ([&]
                                       { click (page->getSaveButton()); },
                                       steps))
        << stepsDone << " of " << steps.size() << " steps done";

    ASSERT_EQ (notices.size(), 7);
    for (auto& notice : notices)
        EXPECT_EQ (notice, "Tip: Please enter a valid name!");
    EXPECT_EQ (page->getGraph().getFile(), juce::File());
    EXPECT_TRUE (effects.programFolder.folder().getChildFile ("effect/Vocal").findChildFiles (juce::File::findFiles, false).isEmpty());
}

TEST_F (GraphPageTest, SaveIntoACategoryThenSaveAgainSilently)
{
    for (auto* category : { "A", "B", "C" })
        effects.programFolder.folder().getChildFile ("effect").getChildFile (category).createDirectory();
    ScopedValue<int> chinese (english_ui, 0);
    openPage();

    juce::Array<int> ids;
    juce::String firstSelected, captions, chosen;
    juce::Point<int> dialogAt;
    ASSERT_TRUE (run_with_modal_steps ([&]
                                       { click (page->getSaveButton()); },
                                       { [&]
                                         {
                                             auto* d = dialog();
                                             if (d == nullptr)
                                                 return false;
                                             auto& box = d->getCategoryBox();
                                             for (int i = 0; i < box.getNumItems(); ++i)
                                                 ids.add (box.getItemId (i));
                                             firstSelected = box.getText();
                                             captions = find_descendant<juce::Label> (*d)->getText();
                                             dialogAt = d->getTopLevelComponent()->getScreenPosition();
                                             // The second category, chosen with the keyboard.
                                             box.grabKeyboardFocus();
                                             press_key (box, juce::KeyPress (juce::KeyPress::downKey));
                                             chosen = box.getText();
                                             return true;
                                         },
                                         [&]
                                         { return enterName (mouse, juce::String::fromUTF8 (" 温暖")); },
                                         [&]
                                         { return pressAdd (mouse); },
                                         [&]
                                         { return dialog() == nullptr; } }));

    EXPECT_EQ (ids, juce::Array<int> (3, 4, 5));
    EXPECT_TRUE (firstSelected.isNotEmpty());
    EXPECT_NE (chosen, firstSelected);
    EXPECT_EQ (captions, "Category :");
    EXPECT_EQ (dialogAt, page->getSaveButton().getScreenPosition().translated (0, 20));

    // The name keeps its leading space; the document is the graph.
    const auto saved = effects.programFolder.folder().getChildFile ("effect").getChildFile (chosen).getChildFile (juce::String::fromUTF8 (" 温暖.filtergraph"));
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (page->getGraph().getFile(), saved);
    EXPECT_EQ (juce::parseXML (saved)->getNumChildElements(), 2);

    // A second "保存" writes to the same file without asking.
    auto gain = effects.describe ("dp_gain");
    page->getGraph().insertPlugin (&gain, 0.5, 0.5);
    click (page->getSaveButton());
    EXPECT_EQ (modal_of_type<save_to_directory_window>(), nullptr);
    EXPECT_EQ (juce::parseXML (saved)->getNumChildElements(), 3);

    // "新建效果": the default graph again, and no file.
    click (page->getNewButton());
    EXPECT_EQ (nodeNames(), juce::StringArray (audioIn, audioOut));
    EXPECT_EQ (page->getGraph().getFile(), juce::File());
}

TEST_F (GraphPageTest, SavingOverAnExistingEffectAsksFirst)
{
    const auto existing = effects.programFolder.folder().getChildFile ("effect/Vocal/Old.filtergraph");
    existing.getParentDirectory().createDirectory();
    existing.replaceWithText ("the user's old effect");
    openPage();

    auto saveAs = [&] (const juce::String& answer, juce::String& question)
    {
        return run_with_modal_steps ([&]
                                     { click (page->getSaveButton()); },
                                     { [&]
                                       { return dialog() != nullptr; },
                                       [&]
                                       { return enterName (mouse, "Old"); },
                                       [&]
                                       { return pressAdd (mouse); },
                                       [&]
                                       {
                                           AlertText seen;
                                           if (! read_alert (seen) || ! press_alert_button (answer))
                                               return false;
                                           question = seen.title;
                                           return true;
                                       } });
    };

    // Declined: nothing is written and the document stays without a file.
    juce::String question;
    ASSERT_TRUE (saveAs ("Cancel", question));
    EXPECT_EQ (question, "File already exists");
    EXPECT_EQ (existing.loadFileAsString(), "the user's old effect");
    EXPECT_EQ (page->getGraph().getFile(), juce::File());

    // Agreed: the effect is replaced and the document takes the file.
    ASSERT_TRUE (saveAs ("Overwrite", question));
    EXPECT_EQ (juce::parseXML (existing)->getTagName(), "FILTERGRAPH");
    EXPECT_EQ (page->getGraph().getFile(), existing);
}

TEST_F (GraphPageTest, SaveDialogCaptionsInEnglish)
{
    effects.programFolder.folder().getChildFile ("effect/Vocal").createDirectory();
    ScopedValue<int> english (english_ui, 1);
    openPage();

    juce::StringArray texts;
    ASSERT_TRUE (run_with_modal_steps ([&]
                                       { click (page->getSaveButton()); },
                                       { [&]
                                         {
                                             auto* d = dialog();
                                             if (d == nullptr)
                                                 return false;
                                             for (auto* child : d->getChildren())
                                                 if (auto* label = dynamic_cast<juce::Label*> (child))
                                                     texts.add (label->getText());
                                             texts.add (d->getAddButton().getButtonText());
                                             texts.add (d->getTopLevelComponent()->getName());
                                             modal_of_type<save_to_directory_window>()->closeButtonPressed();
                                             return true;
                                         } }));
    EXPECT_EQ (texts, juce::StringArray ("Type:", "Name:", "ADD", juce::String::fromUTF8 ("保存音效")));
    EXPECT_EQ (page->getGraph().getFile(), juce::File());
}

//==============================================================================
TEST_F (GraphPageTest, CtrlLTogglesSaveForOthers)
{
#if JUCE_WINDOWS
    // Neither SendInput nor key messages posted to the page's window reach it under Wine
    // on Xvfb; the rule itself is the same code on both builds.
    GTEST_SKIP() << "synthesized keys do not reach the window under Wine";
#endif
    openPage();
    // A click on the editor's empty surface gives the page the keys.
    click (*page->getEditor());
    ASSERT_TRUE (run_until ([this]
                            { return page->hasKeyboardFocus (true); }));
    auto& saveForOthers = page->getSaveForOthersButton();

    struct Step
    {
        const char* keys;
        bool enabledAfter;
    };
    const Step steps[] = { { "l", false }, { "ctrl+shift+l", false }, { "ctrl+l", true }, { "alt+l", true }, { "ctrl+l", false } };
    for (auto& step : steps)
    {
        type_on_keyboard (step.keys);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);   // the key's events
        EXPECT_TRUE (run_until ([&]
                                { return saveForOthers.isEnabled() == step.enabledAfter; },
                                3000))
            << step.keys;
    }
}

TEST_F (GraphPageTest, SaveForOthersAsksWhereAndWritesTheDocument)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's file chooser would open; this test drives JUCE's own";

    openPage();
    press_key (*page, juce::KeyPress ('L', juce::ModifierKeys::ctrlModifier, 0));
    ASSERT_TRUE (page->getSaveForOthersButton().isEnabled());

    juce::TemporaryFile target (".filtergraph");
    juce::String title;
    ASSERT_TRUE (run_with_modal_steps ([&]
                                       { click (page->getSaveForOthersButton()); },
                                       { [&]
                                         {
                                             auto* box = modal_of_type<juce::FileChooserDialogBox>();
                                             if (box == nullptr)
                                                 return false;
                                             title = box->getName();
                                             auto* browser = find_descendant<juce::FileBrowserComponent> (*box);
                                             auto* name = browser != nullptr ? find_descendant<juce::TextEditor> (*browser) : nullptr;
                                             if (name == nullptr)
                                                 return false;
                                             browser->setRoot (target.getFile().getParentDirectory());
                                             name->setText (target.getFile().getFileName(), true);
                                             return true;
                                         },
                                         [&]
                                         { return pressChooserButton (mouse, "Save"); } }));
    EXPECT_EQ (title, "Save a filter graph");
    ASSERT_TRUE (run_until ([&]
                            { return target.getFile().existsAsFile(); }));
    EXPECT_EQ (juce::parseXML (target.getFile())->getTagName(), "FILTERGRAPH");
    EXPECT_EQ (page->getGraph().getFile(), target.getFile());
}
