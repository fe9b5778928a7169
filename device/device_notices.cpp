#include "device/device_notices.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "platform/system.h"

namespace device_notices
{
namespace
{
    juce::String text (const char* chinese, const char* english)
    {
        return english_ui == 1 ? juce::String (english) : juce::String::fromUTF8 (chinese);
    }
}

ScopedOwnAlertWindows::ScopedOwnAlertWindows()
    : wasNative (juce::LookAndFeel::getDefaultLookAndFeel().isUsingNativeAlertWindows())
{
    juce::LookAndFeel::getDefaultLookAndFeel().setUsingNativeAlertWindows (false);
}

ScopedOwnAlertWindows::~ScopedOwnAlertWindows()
{
    juce::LookAndFeel::getDefaultLookAndFeel().setUsingNativeAlertWindows (wasNative);
}

juce::String tipTitle()
{
    return text ("提示", "Tip");
}

void showTimeoutNotice()
{
    const ScopedOwnAlertWindows ownWindows;
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, tipTitle(),
        text ("HID两次通信超时，请将USB麦与电脑断开连接，然后再连接上（USB线拔插一下）",
              "HID communication timed out twice. Please unplug and re-plug the USB microphone to reconnect"));
}

LocaleAnswer askAboutSystemLocale()
{
    const ScopedOwnAlertWindows ownWindows;
    auto answer = juce::AlertWindow::showYesNoCancelBox (juce::MessageBoxIconType::InfoIcon,
        juce::String::fromUTF8 ("提示"),
        juce::String::fromUTF8 ("您电脑设置的语言不是中文，这样会导致一些功能异常，您可以打开设置面板，然后点 管理-->更改系统区域设置，然后选择\"中文（简体，中国）\",设置后需要重启电脑"),
        juce::String::fromUTF8 ("打开设置面板"),
        juce::String::fromUTF8 ("以后不再提示"),
        juce::String::fromUTF8 ("退出"),
        nullptr, nullptr);
    return answer == 1 ? LocaleAnswer::openSettings
         : answer == 2 ? LocaleAnswer::neverAgain
                       : LocaleAnswer::close;
}

void showKernelOpenFailure (int endpointsResult)
{
    const ScopedOwnAlertWindows ownWindows;
    const auto no = text ("不不不", "No");

    if (endpointsResult == 1)
    {
        if (juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, tipTitle(),
                text ("驱动被占用，请到 设备管理器-->声音、视频和游戏控制器里面禁用类似 \"HD Audio Driver for Display Audio\"这样的设备",
                      "Driver in use. Go to Device Manager -> Sound, video and game controllers and disable devices named something like \"HD Audio Driver for Display Audio\"."),
                text ("打开设备管理器", "Open Device Manager"), no, nullptr, nullptr))
            run_command ("mmc devmgmt.msc");
        return;
    }

    if (juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, tipTitle(),
            text ("打开软件模式失败,请先检查驱动是否正确安装，如果驱动正确安装了，请将USB麦和电脑断开连接，静置10秒，再将USB麦接入电脑。如果驱动未安装或者被卸载，请打开安装目录重新安装一次",
                  "Failed to open software mode. Please check if the driver is installed correctly first. If the driver is properly installed, disconnect the USB microphone from the computer, wait for 10 seconds, then reconnect it. If the driver is missing or uninstalled, open the installation folder and reinstall it."),
            text ("打开安装目录", "Open Installation Folder"), no, nullptr, nullptr))
        platform::open_in_shell (platform::program_file ("\\tarvo_ins"));
}

void showCommunicationErrorNotice()
{
    const ScopedOwnAlertWindows ownWindows;
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, tipTitle(),
        text ("您的声卡和电脑通信出现异常，请把麦和电脑断开连接，然后再接上（USB线拔插一下）,才能修复问题",
              "Communication error detected between your sound card and PC. Please unplug and reconnect the microphone USB cable to resolve this issue"),
        text ("好的", "OK"));
}
}
