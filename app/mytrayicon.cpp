#include "app/mytrayicon.h"
#include "app/MainHostWindow.h"
#include "app/PluginHostApp.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "skin/skin_image.h"

const juce::String mytrayicon::tooltipText = juce::String::fromUTF8 ("塔沃控制面板");

mytrayicon::mytrayicon (MainHostWindow* w) : window (w)
{
    addToDesktop (0);

    auto image = skin::program_image ("\\icon.png");
    if (image.isValid())
    {
        setIconImage (image, image);
        iconImageSet = true;
        if (hasIcon())
            setIconTooltip (tooltipText);
    }
}

mytrayicon::~mytrayicon()
{
    stopTimer();
}

bool mytrayicon::hasIcon() const
{
    // JUCE keeps the native icon (Windows: its notification-area data, Linux: the docked
    // window) while an image is set and the component has a native handle.
    return iconImageSet && getNativeHandle() != nullptr;
}

void mytrayicon::removeIcon()
{
    // JUCE deletes the native icon (NIM_DELETE on Windows) only when the image is cleared or
    // its object is deleted, and this object lives on: taking the component off the desktop
    // alone would leave the icon behind in the notification area.
    if (iconImageSet)
    {
        setIconImage ({}, {});
        iconImageSet = false;
    }
    if (isOnDesktop())
        removeFromDesktop();
}

void mytrayicon::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        startTimer (50);   // the menu opens after the click has been handled

    if (e.mods.isLeftButtonDown() && window != nullptr)
    {
        if (! window->isVisible())
            window->setVisible (true);
        else if (! window->isShowing())
            window->toFront (true);
    }
}

void mytrayicon::timerCallback()
{
    stopTimer();
    juce::PopupMenu menu;
    menu.addItem (1, english_ui ? "About Panel" : juce::String::fromUTF8 ("关于面板"), true, false);
    menu.addItem (2, english_ui ? "Exit Panel" : juce::String::fromUTF8 ("退出面板"));
    menu.showMenuAsync ({}, juce::ModalCallbackFunction::forComponent (menuItemChosen, this));
}

void mytrayicon::menuItemChosen (int result, mytrayicon*)
{
    if (result == 2)
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    }
    else if (result == 1)
    {
        showAbout();
    }
}

juce::String mytrayicon::aboutText()
{
    juce::StringArray lines;
    platform::program_file ("\\current_version.txt").readLines (lines);

    auto text = english_ui ? juce::String ("Tarvo") + " Panel"
                           : juce::String::fromUTF8 ("塔沃") + juce::String::fromUTF8 ("控制面板 ");
    if (lines.size() > 0)
        text += lines[0];
    return text;
}

void mytrayicon::showAbout()
{
    juce::AlertWindow::showMessageBox (juce::AlertWindow::InfoIcon,
                                       english_ui ? "About" : juce::String::fromUTF8 ("关于"),
                                       aboutText());
}
