#include "support/effects_test_support.h"
#include <gtest/gtest.h>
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
    // Built beside the test programs (tests/plugins), found from the running one on both
    // systems.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getChildFile ("plugins")
        .getChildFile (pluginFileName (name));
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
    return "<FILTER uid=\"" + uid + "\" " + extraAttributes + ">" + description.createXml()->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()) + (state.isNotEmpty() ? "<STATE>" + state + "</STATE>" : juce::String()) + "</FILTER>";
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

//==============================================================================
void PeerMouse::send (juce::Component& c, juce::Point<int> position, juce::ModifierKeys buttons)
{
    const juce::ModifierKeys mods (buttons.getRawFlags() | keysHeld.getRawFlags());
    auto* peer = c.getPeer();
    ASSERT_NE (peer, nullptr) << "the component must be on screen";
    const auto inPeer = peer->getComponent().getLocalPoint (&c, position).toFloat();
    time = juce::jmax (time + 1, juce::Time::currentTimeMillis());
    // What the windowing system's events would have set: menus read the buttons from here.
    juce::ModifierKeys::currentModifiers = mods;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    last = position;
    lastComponent = &c;
}

void PeerMouse::move (juce::Component& c, juce::Point<int> p)
{
    send (c, p, held);
}

void PeerMouse::press (juce::Component& c, juce::Point<int> p, bool rightButton)
{
    move (c, p);
    held = rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
    send (c, p, held);
}

void PeerMouse::dragTo (juce::Component& c, juce::Point<int> p)
{
    const auto from = lastComponent == &c ? last : p;
    for (int step = 1; step <= 8; ++step)
        send (c, from + (p - from) * step / 8, held);
}

void PeerMouse::release (juce::Component& c, juce::Point<int> p)
{
    held = {};
    send (c, p, held);
}

juce::StringArray right_click_menu (PeerMouse& mouse, juce::Component& c, juce::Point<int> p, const juce::String& itemToChoose)
{
    juce::StringArray items;

    struct Chooser : juce::Timer
    {
        Chooser (PeerMouse& m, juce::StringArray& i, const juce::String& choice) : mouse (m), items (i), itemToChoose (choice)
        {
            startTimer (50);
        }

        void timerCallback() override
        {
            auto* menu = juce::Component::getCurrentlyModalComponent();
            if (menu == nullptr || menu->getPeer() == nullptr)
                return;
            stopTimer();

            // The item is chosen as a screen reader chooses it (JUCE's own trigger of the
            // highlighted item): the menu's timing rules for releases make no difference.
            juce::AccessibilityHandler* chosen = nullptr;
            for (auto* child : menu->getChildren())
            {
                auto* handler = child->getAccessibilityHandler();
                const auto text = handler != nullptr ? handler->getTitle() : juce::String();
                items.add (text.isEmpty() ? "-" : text);
                if (text.isNotEmpty() && text == itemToChoose)
                    chosen = handler;
            }

            if (chosen != nullptr)
                chosen->getActions().invoke (juce::AccessibilityActionType::press);
            else
                juce::PopupMenu::dismissAllActiveMenus();
        }

        PeerMouse& mouse;
        juce::StringArray& items;
        juce::String itemToChoose;
        juce::uint32 firstSeen = 0;
    } chooser (mouse, items, itemToChoose);

    // A click on a window gives it the focus where a window manager runs; the test's X
    // server has none, and a menu closes at once while its program lacks the focus (a
    // plug-in's own editor window may have taken it).
    if (auto* top = c.getTopLevelComponent())
        top->toFront (true);
    run_until ([]
               { return juce::Process::isForegroundProcess(); });

    mouse.letTimePass (1000);   // a gesture of its own, not the second click of a double click
    mouse.press (c, p, true);   // returns when the menu has closed
    mouse.release (c, p);
    return items;
}
