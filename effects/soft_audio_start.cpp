#include "effects/soft_audio_start.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "device/device_notices.h"
#include "platform/machine.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "platform/system.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace soft_audio
{
    namespace
    {
        struct Texts
        {
            const char *english, *chinese, *button1English, *button1Chinese, *button2English, *button2Chinese;
        };

        // Boxes 1 to 8.
        const Texts boxes[] = {
            { "ASIO driver not found, click \"Repair\" to fix", "找不到ASIO驱动,点击“修复”修复",
              "Repair", "修复", "NO", "不不不" },
            { "Repair for 64-bit system completed. Please close the current panel and reopen it.", "64位系统修复完成，请退出当前面板，再重新打开",
              "Exit", "退出", "NO", "不不不" },
            { "Repair for 32-bit system completed. Please close the current panel and reopen it.", "32位系统修复完成，请退出当前面板，再重新打开",
              "Exit", "退出", "NO", "不不不" },
            { "ASIO driver not found. Please contact Tarvo customer service. Alternatively, close your antivirus software and Tarvo Control Panel, then run ASIO Repair.bat in the installation directory as administrator to fix the issue manually.", "找不到ASIO驱动,请联系塔沃客服;或者先退出杀毒软件和塔沃面板,再管理员身份运行安装目录的 ASIO修复.bat 自行修复.",
              "Open Installation Folder", "打开安装目录", "NO", "不不不" },
            { "ASIO driver initialization failed. This is most likely caused by another audio host occupying the driver. Please close all other audio hosts and try again.If the issue persists after closing other software, unplug and re-plug the USB sound card to reconnect", "ASIO驱动初始化失败,最大可能是被其他机架占用，请先关闭其他机架，再尝试。如果其他机架已经关闭了还是这样，请尝试将声卡与电脑断开连接，然后再连接上（USB线拔插一下）",
              "", "", "", "" },
            { "ASIO driver initialization failed. This is most likely blocked by antivirus software. Reinstall the control panel and select Trust when the antivirus prompts a warning", "ASIO驱动初始化失败,最大可能是被金山毒霸之类的杀毒软件拦截，可以重装面板，金山毒霸拦截时候选择信任",
              "", "", "", "" },
            { "ASIO driver initialization failed. The driver may be occupied by another audio host or not installed properly. Please close other audio hosts and try again.If the problem remains, unplug and re-plug the USB sound card to reconnect", "ASIO驱动初始化失败,可能是被其他机架占用，或者驱动未安装，请先关闭其他机架，再尝试。如果其他机架已经关闭了还是这样，请尝试将声卡与电脑断开连接，然后再连接上（USB线拔插一下）",
              "", "", "", "" },
            { "ASIO Opening Error: Cause:", "ASIO打开异常，异常原因:",
              "", "", "", "" },
        };

        juce::String utf8 (const char* text)
        {
            return juce::String::fromUTF8 (text);
        }

        // A box of two buttons with texts of its own: true for button 1.
        bool ask (int box)
        {
            const auto t = box_text (box, english_ui == 1);
            return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, t.title, t.message, t.button1,
                                                       t.button2, nullptr, nullptr);
        }

        void tell (int box, const juce::String& error = {})
        {
            const auto t = box_text (box, english_ui == 1, error);
            juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, t.title, t.message);
        }

        void send_to_program_folder()
        {
            if (ask (4))
                platform::open_in_shell (platform::program_folder());
        }
    }

    int box_for_error (const juce::String& error, bool administrator)
    {
        if (error.isEmpty())
            return 0;
        if (error == "device_is_null")
            return administrator ? 1 : 4;
        if (error == "Driver failed to initialise")
            return 5;
        if (error == "No such device")
            return 6;
        if (error.containsIgnoreCase ("tarvo asio init fail"))
            return 7;
        return 8;
    }

    BoxText box_text (int box, bool english, const juce::String& error)
    {
        if (box < 1 || box > 8)
            return {};
        const auto& t = boxes[box - 1];
        BoxText text;
        text.title = english ? juce::String ("Tip") : utf8 ("提示");
        text.message = utf8 (english ? t.english : t.chinese) + (box == 8 ? error : juce::String());
        text.button1 = utf8 (english ? t.button1English : t.button1Chinese);
        text.button2 = utf8 (english ? t.button2English : t.button2Chinese);
        return text;
    }

    bool RepairReport::succeeded() const
    {
        for (const auto& c : copies)
            if (! c.done)
                return false;
        for (const auto& r : registrations)
            if (r.exitCode != 0)
                return false;
        return ! copies.empty();
    }

    RepairReport repair_asio_driver()
    {
        const auto source32 = platform::program_file ("\\drv\\tarvoAudioAsio.dll");
        const auto source64 = platform::program_file ("\\drv\\tarvoAudioAsio64.dll");
        const auto windows = platform::windows_folder();

        RepairReport report;
        if (platform::windows_is_64bit())
        {
            const auto wow = windows.getChildFile ("syswow64");
            report.copies.push_back ({ source32, wow.getChildFile ("tarvoAudioAsio.dll") });
            report.copies.push_back ({ source64, wow.getChildFile ("tarvoAudioAsio64.dll") });
        }
        else
        {
            report.copies.push_back ({ source32, windows.getChildFile ("tarvoAudioAsio.dll") });
        }

        for (auto& copy : report.copies)
        {
            // The installed file stays whole until the new one is complete beside it.
            copy.done = copy.source.existsAsFile() && copy.target.getParentDirectory().createDirectory() && platform::copy_file_safely (copy.source, copy.target);
            if (! copy.done)
                continue;
            for (const auto* flags : { "/u /s ", "/s " })
            {
                RepairReport::Registration run;
                run.parameters = flags + copy.target.getFullPathName().quoted();
                run.exitCode = platform::run_system_tool ("regsvr32.exe", run.parameters);
                report.registrations.push_back (run);
            }
        }
        return report;
    }

    int box_after_repair (const RepairReport& report, bool windows64)
    {
        if (! report.succeeded())
            return 4;
        return windows64 ? 2 : 3;
    }

    void report_start_error (const juce::String& error)
    {
        const int box = box_for_error (error, platform::user_is_administrator());
        if (box == 0)
            return;
        if (box == 8)
        {
            tell (8, error);   // as the application's boxes are: the native one
            return;
        }

        const device_notices::ScopedOwnAlertWindows ownButtons;
        if (box == 1)
        {
            if (! ask (1))
                return;
            const auto after = box_after_repair (repair_asio_driver(), platform::windows_is_64bit());
            if (after == 4)
                send_to_program_folder();
            else if (ask (after))
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
        }
        else if (box == 4)
        {
            send_to_program_folder();
        }
        else
        {
            tell (box);
        }
    }
}
