#include "effects_test_support.h"
#include "effects/InternalPluginFormat.h"
#include <juce_gui_basics/juce_gui_basics.h>

EffectsFixture::EffectsFixture()
{
    formats.addFormat (new juce::VSTPluginFormat());
    formats.addFormat (new InternalPluginFormat());
}

juce::String EffectsFixture::pluginFileName (const juce::String& name)
{
   #if JUCE_WINDOWS
    return name + ".dll";
   #else
    return name + ".so";
   #endif
}

juce::File EffectsFixture::builtPlugin (const juce::String& name)
{
    return juce::File (DESKPANEL_TEST_PLUGIN_DIR).getChildFile (pluginFileName (name));
}

juce::File EffectsFixture::installPlugin (const juce::String& name, const juce::String& asName) const
{
    auto target = programFolder.folder().getChildFile ("vst").getChildFile (asName.isEmpty() ? pluginFileName (name) : asName);
    builtPlugin (name).copyFileTo (target);
    return target;
}

juce::PluginDescription EffectsFixture::describe (const juce::String& name) const
{
    auto file = installPlugin (name);
    juce::VSTPluginFormat vst;
    juce::OwnedArray<juce::PluginDescription> found;
    vst.findAllTypesForFile (found, file.getFullPathName());
    juce::PluginDescription description;
    if (! found.isEmpty())
        description = *found[0];
    description.fileOrIdentifier = "./vst/" + file.getFileName();
    return description;
}

juce::String filterElement (const juce::String& uid, const juce::PluginDescription& description,
                            const juce::String& extraAttributes, const juce::String& state)
{
    return "<FILTER uid=\"" + uid + "\" " + extraAttributes + ">"
         + description.createXml()->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine())
         + (state.isNotEmpty() ? "<STATE>" + state + "</STATE>" : juce::String())
         + "</FILTER>";
}

std::optional<AlertSeen> run_and_dismiss_alert (std::function<void()> action)
{
    std::optional<AlertSeen> seen;

    struct Dismisser : juce::Timer
    {
        std::optional<AlertSeen>& seen;
        explicit Dismisser (std::optional<AlertSeen>& s) : seen (s) { startTimer (20); }
        void timerCallback() override
        {
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
            {
                // The box's one label (kept for screen readers) holds "<title>. <message>".
                juce::String message;
                for (auto* child : alert->getChildren())
                    if (auto* label = dynamic_cast<juce::Label*> (child))
                        message = label->getText().fromFirstOccurrenceOf (alert->getName() + ". ", false, false);
                seen = AlertSeen { alert->getName(), message };
                alert->exitModalState (0);
                stopTimer();
            }
        }
    } dismisser (seen);

    action();
    return seen;
}
