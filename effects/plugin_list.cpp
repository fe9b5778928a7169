#include "effects/plugin_list.h"
#include "effects/InternalPluginFormat.h"
#include "effects/known_plugins.h"
#include "platform/system.h"

namespace
{
    const juce::Colour selectedRowColour (0xffadd8e6), rowTextColour (0xffadadad), captionColour (0xff5bcbfb);

    // What a buffer of 1024 wide characters holds besides its end.
    constexpr int debugLineLength = 1023;
}

//==============================================================================
SourceItemListboxContents_plugin_list::SourceItemListboxContents_plugin_list (juce::KnownPluginList* list)
    : knownPlugins (list)
{
}

SourceItemListboxContents_plugin_list::~SourceItemListboxContents_plugin_list() = default;

int SourceItemListboxContents_plugin_list::getNumRows()
{
    shownTypes = knownPlugins != nullptr ? knownPlugins->getTypes() : juce::Array<juce::PluginDescription>();
    return shownTypes.size();
}

juce::StringArray SourceItemListboxContents_plugin_list::paintDebugLines (int numRows, int row, const juce::String& name)
{
    juce::StringArray lines;
    lines.add ("ggg(" + juce::String (numRows) + "),ccc(" + juce::String (row) + ")\r\n");
    if (row < numRows - 2)
        lines.add ("totoal(" + juce::String (numRows) + "),cur(" + juce::String (row) + "),name(" + name + ")\r\n");

    for (auto& line : lines)
        line = line.substring (0, debugLineLength);
    return lines;
}

void SourceItemListboxContents_plugin_list::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (selectedRowColour);

    const auto name = juce::isPositiveAndBelow (row, shownTypes.size()) ? shownTypes.getReference (row).name : juce::String();

    g.setColour (rowTextColour);
    g.setFont ((float) height * 0.7f);
    g.drawFittedText (name, 5, 0, width, height, juce::Justification::centredLeft, 1);

    for (auto& line : paintDebugLines (shownTypes.size(), row, name))
        platform::debug_output (line);
}

juce::String SourceItemListboxContents_plugin_list::describeRows (const juce::SparseSet<int>& rowsToDescribe)
{
    juce::StringArray numbers;
    for (int i = 0; i < rowsToDescribe.size(); ++i)
        numbers.add (juce::String (rowsToDescribe[i] + 1));
    return numbers.joinIntoString (", ");
}

juce::var SourceItemListboxContents_plugin_list::getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe)
{
    return describeRows (rowsToDescribe);
}

//==============================================================================
juce::String plugin_list::scanButtonText() { return juce::String::fromUTF8 ("扫描插件"); }
juce::String plugin_list::scanningText() { return juce::String::fromUTF8 ("正在扫描..."); }
juce::String plugin_list::importButtonText() { return juce::String::fromUTF8 ("导入VST插件"); }
juce::String plugin_list::importChooserTitle() { return juce::String::fromUTF8 ("请选择VST插件,如果有多个文件,请一并选择"); }

plugin_list::plugin_list (juce::KnownPluginList* list, juce::Rectangle<int> listBoxBounds)
    : Thread ("scan thread"),
      rows (list),
      knownPlugins (list)
{
    formats.addFormat (new juce::VSTPluginFormat());
    formats.addFormat (new InternalPluginFormat());

    listBox.setModel (&rows);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::white.withAlpha (0.0f));
    listBox.setBounds (listBoxBounds);
    addAndMakeVisible (listBox);

    scanButton.setButtonText (scanButtonText());
    scanButton.setBounds (0, 0, 150, 30);
    importButton.setButtonText (importButtonText());
    importButton.setBounds (0, 30, 150, 30);
    for (auto* button : { &scanButton, &importButton })
    {
        button->setLookAndFeel (&look);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    caption.setText (juce::String::fromUTF8 ("VST插件列表:"), juce::dontSendNotification);
    caption.setColour (juce::Label::textColourId, captionColour);
    caption.setBounds (0, 60, 150, 20);
    addAndMakeVisible (caption);
}

plugin_list::~plugin_list()
{
    stopTimer();

    // The scan thread uses the list box, the buttons and the formats: it ends before any of
    // them goes. A plug-in being loaded may wait for the message thread, so messages keep
    // being dispatched while the scan finishes its current file.
    signalThreadShouldExit();
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) scanStopTimeoutMs;
    while (isThreadRunning() && juce::Time::getMillisecondCounter() < giveUpAt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    stopThread (1000);

    listBox.setModel (nullptr);
    for (auto* button : { &scanButton, &importButton })
        button->setLookAndFeel (nullptr);
}

void plugin_list::buttonClicked (juce::Button* button)
{
    if (button == &scanButton)
        startScan();
    else if (button == &importButton)
        importPlugins();
}

void plugin_list::startScan()
{
    if (! startThread())
        return;

    // The thread cannot touch the controls before this handler returns: it needs the
    // message manager's lock for that.
    scanButton.setButtonText (scanningText());
    scanButton.setEnabled (false);
    listBox.setEnabled (false);
    startTimer (500);
}

void plugin_list::importPlugins()
{
    juce::FileChooser chooser (importChooserTitle(), juce::File::getCurrentWorkingDirectory(), "*", useNativeFileChooser);
    if (! chooser.browseForMultipleFilesToOpen())
        return;

    // A file that cannot be copied is left out without a word: the scan shows what arrived.
    for (auto& file : chooser.getResults())
        import_plugin_file (file, vst_folder());

    startScan();
}

void plugin_list::run()
{
    scan_vst_folder (*knownPlugins, *formats.getFormat (0), scanInProgress, [this]
                     { return threadShouldExit(); });

    // Written before the controls come back, so an idle scan button means a written list.
    // A list that cannot be written (a read-only program folder) stays in memory only.
    if (! threadShouldExit())
        write_known_plugins (*knownPlugins, saved_plugin_list_file());

    const juce::MessageManagerLock lock (this);
    if (! lock.lockWasGained())
        return;   // the column is going away

    refreshRows();
    scanButton.setButtonText (scanButtonText());
    scanButton.setEnabled (true);
    refreshRows();
    listBox.setEnabled (true);
}

void plugin_list::refreshRows()
{
    // The rows are counted again; a row whose index stays may show another plug-in now
    // (new ones come in at the top), so all are painted again.
    listBox.updateContent();
    listBox.repaint();
}

void plugin_list::timerCallback()
{
    refreshRows();
    if (scanInProgress)
        startTimer (500);
}
