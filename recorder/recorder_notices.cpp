#include "recorder/recorder_notices.h"
#include "core/process_globals.h"
#include "device/device_notices.h"

namespace recorder_notices
{
    namespace
    {
        juce::String text (const char* chinese, const char* english)
        {
            return english_ui == 1 ? juce::String (english) : juce::String::fromUTF8 (chinese);
        }

        void show (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
        {
            const device_notices::ScopedOwnAlertWindows ownWindows;
            juce::AlertWindow::showMessageBox (icon, title, message);
        }
    }

    void deviceTestFailed()
    {
        show (juce::MessageBoxIconType::InfoIcon, text ("提示", "Tip"),
              text ("录音模块打开声音设备失败!", "Failed to open audio device for recording module!"));
    }

    void mp3SaveFailed()
    {
        show (juce::MessageBoxIconType::WarningIcon, text ("错误", "Error"),
              text ("保存mp3文件失败，您的系统可能存在系统文件缺失。您可以选择保存为Flac格式（文件名加上.flac后缀），或者联系塔沃客服！",
                    "Failed to save MP3 file. Your system may have missing system files. You can save in FLAC format instead (add the .flac suffix to the filename)"));
    }

    void saveSucceeded()
    {
        show (juce::MessageBoxIconType::InfoIcon, text ("消息", "Tip"), text ("保存成功!", "Save succeeded!"));
    }

    void flacSaveFailed()
    {
        show (juce::MessageBoxIconType::WarningIcon, text ("消息", "Tip"), text ("保存失败!", "Save failed!"));
    }

    bool askOverwrite()
    {
        const device_notices::ScopedOwnAlertWindows ownWindows;
        return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, text ("提示", "Tip"),
                                                   text ("文件已存在，是否覆盖？", "The file already exists. Overwrite it?"),
                                                   text ("是", "Yes"), text ("否", "No"), nullptr, nullptr);
    }

    juce::String saveDialogTitle()
    {
        return text ("请输入要保存的文件名和格式，如xx.mp3 ; xx.flac", "Please enter the file name and format to save, e.g. xx.mp3 ; xx.flac");
    }
}
