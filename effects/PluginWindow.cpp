#include "effects/PluginWindow.h"
#include "core/process_globals.h"

namespace
{
    const juce::Identifier uiLastXProperty ("uiLastX"), uiLastYProperty ("uiLastY");

    // One row of the programs window: shows the program's name and nothing else.
    class ProcessorProgramPropertyComp : public juce::PropertyComponent,
                                         private juce::AudioProcessorListener
    {
    public:
        ProcessorProgramPropertyComp (const juce::String& name, juce::AudioProcessor& p, int index)
            : PropertyComponent (name), owner (p), programIndex (index)
        {
            owner.addListener (this);
        }

        ~ProcessorProgramPropertyComp() override
        {
            owner.removeListener (this);
        }

        void refresh() override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    private:
        juce::AudioProcessor& owner;
        const int programIndex;   // which program the row stands for (choosing it does nothing)
    public:
        int getProgramIndex() const noexcept { return programIndex; }
    };

    int lastPosition (const juce::NamedValueSet& properties, const juce::Identifier& name)
    {
        if (auto* value = properties.getVarPointer (name))
            return (int) *value;
        return juce::Random::getSystemRandom().nextInt (500);
    }
}

//==============================================================================
PluginWindow::PluginWindow (juce::AudioProcessorEditor* editor, Node::Ptr ownerNode, PluginWindowKind windowKind)
    : DocumentWindow (editor->getName(), juce::Colour (0xffadd8e6),
                      DocumentWindow::minimiseButton | DocumentWindow::closeButton),
      owner (std::move (ownerNode)), kind (windowKind)
{
    setSize (400, 300);
    setContentOwned (editor, true);

    setTopLeftPosition (lastPosition (owner->properties, uiLastXProperty),
                        lastPosition (owner->properties, uiLastYProperty));
    setVisible (true);

    openPluginWindows.add (this);
}

PluginWindow::~PluginWindow()
{
    openPluginWindows.removeAllInstancesOf (this);
    clearContentComponent();
}

PluginWindow* PluginWindow::openWindowFor (Node::Ptr node, PluginWindowKind kind)
{
    if (node == nullptr)
        return nullptr;

    for (int i = openPluginWindows.size(); --i >= 0;)
    {
        auto* window = openPluginWindows.getUnchecked (i);
        if (window->owner == node && window->kind == kind)
            return window;
    }

    auto* processor = node->getProcessor();
    juce::AudioProcessorEditor* editor = nullptr;

    if (kind == kindEditor)
    {
        editor = processor->createEditorIfNeeded();
        if (editor == nullptr)
            kind = kindGeneric;
    }

    if (editor == nullptr)
    {
        if (kind == kindGeneric || kind == kindParameters)
            editor = new juce::GenericAudioProcessorEditor (*processor);
        else if (kind == kindPrograms)
            editor = new ProgramAudioProcessorEditor (*processor);
        else
            return nullptr;
    }

    if (auto* plugin = dynamic_cast<juce::AudioPluginInstance*> (processor))
        editor->setName (plugin->getName());

    return new PluginWindow (editor, node, kind);
}

void PluginWindow::moved()
{
    owner->properties.set (uiLastXProperty, getX());
    owner->properties.set (uiLastYProperty, getY());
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

void PluginWindow::closeWindowsOfNode (juce::AudioProcessorGraph::NodeID uid)
{
    for (int i = openPluginWindows.size(); --i >= 0;)
        if (auto* window = openPluginWindows[i]; window != nullptr && window->owner->nodeID == uid)
            delete window;
}

//==============================================================================
ProgramAudioProcessorEditor::ProgramAudioProcessorEditor (juce::AudioProcessor& owner)
    : AudioProcessorEditor (owner)
{
    setOpaque (true);
    addAndMakeVisible (panel);

    juce::Array<juce::PropertyComponent*> rows;
    int totalHeight = 0;

    for (int i = 0; i < owner.getNumPrograms(); ++i)
    {
        auto name = owner.getProgramName (i).trim();
        if (name.isEmpty())
            name = "Unnamed";

        auto* row = new ProcessorProgramPropertyComp (name, owner, i);
        rows.add (row);
        totalHeight += row->getPreferredHeight();
    }

    if (! rows.isEmpty())
        panel.addProperties (rows);
    setSize (400, juce::jlimit (25, 400, totalHeight));
}

void ProgramAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff808080));
}

void ProgramAudioProcessorEditor::resized()
{
    panel.setBounds (getLocalBounds());
}
