#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "skin/flat_btn_look.h"
#include <atomic>

// The rows of the plug-in list: one per known plug-in, its name on a transparent row
// (light blue when selected). A drag carries the dragged rows counted from 1 ("1, 3"),
// which the graph page turns back into a plug-in of the same list.
class SourceItemListboxContents_plugin_list : public juce::ListBoxModel
{
public:
    explicit SourceItemListboxContents_plugin_list (juce::KnownPluginList* knownPlugins);
    ~SourceItemListboxContents_plugin_list() override;

    // Takes a copy of the list's entries under the list's own lock: the rows painted until
    // the next count are those of that copy, so a scan thread changing the list in between
    // never meets a painting row.
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe) override;

    // Each row's number + 1, ascending, joined with ", ".
    static juce::String describeRows (const juce::SparseSet<int>& rows);

    // The lines a painted row writes to the debugger output: the row count and row, and for
    // rows before the last two the plug-in's name too. Each line is cut to what a buffer of
    // 1024 wide characters holds (1023 and its end), whatever the name's length.
    static juce::StringArray paintDebugLines (int numRows, int row, const juce::String& name);

private:
    juce::KnownPluginList* knownPlugins;
    juce::Array<juce::PluginDescription> shownTypes;
};

// The column at the right of the graph page: the scan and import buttons, a caption and
// the list of known plug-ins (the page's own list), from which plug-ins are dragged onto
// the graph editor. A scan runs on a thread of its own over the program's vst folder,
// records what it finds in the list and saves it to saved_vst_list.xml; an import copies
// chosen files into the vst folder and scans. While the column exists after its first scan,
// the list box refreshes every 500 ms.
class plugin_list : public juce::Component,
                    public juce::Button::Listener,
                    public juce::DragAndDropContainer,
                    public juce::Thread,
                    public juce::Timer
{
public:
    // The list box takes listBoxBounds inside the column.
    plugin_list (juce::KnownPluginList* knownPlugins, juce::Rectangle<int> listBoxBounds);
    ~plugin_list() override;

    void buttonClicked (juce::Button*) override;
    void run() override;
    void timerCallback() override;

    // Starts a scan unless one still runs; the controls show it only once the thread has
    // really started (a click while a scan is ending changes nothing).
    void startScan();

    // The import button's action: the file chooser, the copies, then a scan.
    void importPlugins();

    bool isScanInProgress() const noexcept { return scanInProgress; }

    // JUCE's own file chooser instead of the system's (tests drive it with the mouse).
    bool useNativeFileChooser = true;

    juce::TextButton& getScanButton() noexcept { return scanButton; }
    juce::TextButton& getImportButton() noexcept { return importButton; }
    juce::ListBox& getListBox() noexcept { return listBox; }

    static juce::String scanButtonText();       // "扫描插件"
    static juce::String scanningText();         // "正在扫描..."
    static juce::String importButtonText();     // "导入VST插件"
    static juce::String importChooserTitle();   // "请选择VST插件,如果有多个文件,请一并选择"

    // The longest the destructor keeps dispatching messages while a scan ends on its own.
    static constexpr int scanStopTimeoutMs = 20000;

private:
    void refreshRows();

    flat_btn_look look;
    juce::ListBox listBox;
    SourceItemListboxContents_plugin_list rows;
    juce::TextButton scanButton, importButton;
    juce::Label caption;
    juce::KnownPluginList* knownPlugins;
    juce::AudioPluginFormatManager formats;
    std::atomic<bool> scanInProgress { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (plugin_list)
};
