// The skin images of the main page: backgrounds, navigation, connection, battery and wireless
// state, the device picture and the device controls.
#include "main_page_painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter               state        Chinese            English

    // Main page backgrounds: the left column at (0, 0), the upper area and page area at (186, 0).
    { "PANEL\\bk.jpg",                              186, 574, paint::mainColumn,     S::normal,   nullptr, nullptr },
    // bk1 reaches to the window's right edge: its last 382 columns are the sound-effect panel's.
    { "PANEL\\bk1.jpg",                            1204, 574, paint::mainControls,   S::normal,   "环回|硬件模式|耳返|接收器|无线麦克风|音量|麦克风|耳机|伴奏|总输出|闪避|降噪|快捷键|音量", "Loopback|Hardware mode|Monitor|Receiver|Wireless mic|Levels|Mic|Headphones|Music|Output|Ducking|Noise reduction|Hot keys|Volume" },

    // Navigation, 164 × 40: 1 disabled, 2 normal, 3 over, 4 the page shown.
    { "Navigation\\fast\\1.png",                    164,  40, paint::navMode,        S::disabled, "声音模式", "Sound modes" },
    { "Navigation\\fast\\2.png",                    164,  40, paint::navMode,        S::normal,   "声音模式", "Sound modes" },
    { "Navigation\\fast\\3.png",                    164,  40, paint::navMode,        S::over,     "声音模式", "Sound modes" },
    { "Navigation\\fast\\4.png",                    164,  40, paint::navMode,        S::on,       "声音模式", "Sound modes" },
    { "Navigation\\rec\\1.png",                     164,  40, paint::navRecord,      S::disabled, "录音", "Recorder" },
    { "Navigation\\rec\\2.png",                     164,  40, paint::navRecord,      S::normal,   "录音", "Recorder" },
    { "Navigation\\rec\\3.png",                     164,  40, paint::navRecord,      S::over,     "录音", "Recorder" },
    { "Navigation\\rec\\4.png",                     164,  40, paint::navRecord,      S::on,       "录音", "Recorder" },
    { "Navigation\\rgb\\1.png",                     164,  40, paint::navLight,       S::disabled, "灯光", "RGB light" },
    { "Navigation\\rgb\\2.png",                     164,  40, paint::navLight,       S::normal,   "灯光", "RGB light" },
    { "Navigation\\rgb\\3.png",                     164,  40, paint::navLight,       S::over,     "灯光", "RGB light" },
    { "Navigation\\rgb\\4.png",                     164,  40, paint::navLight,       S::on,       "灯光", "RGB light" },
    { "Navigation\\eq\\1.png",                      164,  40, paint::navEq,          S::disabled, "均衡器", "Equalizer" },
    { "Navigation\\eq\\2.png",                      164,  40, paint::navEq,          S::normal,   "均衡器", "Equalizer" },
    { "Navigation\\eq\\3.png",                      164,  40, paint::navEq,          S::over,     "均衡器", "Equalizer" },
    { "Navigation\\eq\\4.png",                      164,  40, paint::navEq,          S::on,       "均衡器", "Equalizer" },
    { "Navigation\\zdy\\1.png",                     164,  40, paint::navCustom,      S::disabled, "自定义音效", "Custom presets" },
    { "Navigation\\zdy\\2.png",                     164,  40, paint::navCustom,      S::normal,   "自定义音效", "Custom presets" },
    { "Navigation\\zdy\\3.png",                     164,  40, paint::navCustom,      S::over,     "自定义音效", "Custom presets" },
    { "Navigation\\zdy\\4.png",                     164,  40, paint::navCustom,      S::on,       "自定义音效", "Custom presets" },
    { "Navigation\\about\\1.png",                   164,  40, paint::navAbout,       S::disabled, "设备信息", "Device info" },
    { "Navigation\\about\\2.png",                   164,  40, paint::navAbout,       S::normal,   "设备信息", "Device info" },
    { "Navigation\\about\\3.png",                   164,  40, paint::navAbout,       S::over,     "设备信息", "Device info" },
    { "Navigation\\about\\4.png",                   164,  40, paint::navAbout,       S::on,       "设备信息", "Device info" },

    // Connection state, 120 × 12, and the device picture, 118 × 165.
    { "PANEL\\noconnect.png",                       120,  12, paint::connectionIdle, S::normal,   "未连接设备", "No device" },
    { "PANEL\\connecting.png",                      120,  12, paint::connecting<0>,  S::normal,   "正在连接", "Connecting" },
    { "PANEL\\connecting1.png",                     120,  12, paint::connecting<1>,  S::normal,   "正在连接", "Connecting" },
    { "PANEL\\connecting2.png",                     120,  12, paint::connecting<2>,  S::normal,   "正在连接", "Connecting" },
    { "PANEL\\connect.png",                         120,  12, paint::connectionOn,   S::normal,   "已连接", "Connected" },
    { "PANEL\\zr7connect.png",                      120,  12, paint::connectionOn,   S::normal,   "已连接 · 无线", "Connected · wireless" },
    { "PANEL\\kt4.png",                             118, 165, paint::devicePicture,  S::normal,   nullptr, nullptr },
    { "PANEL\\kt4off.png",                          118, 165, paint::devicePicture,  S::disabled, nullptr, nullptr },

    // Battery, 28 × 14, by level 1 (low) to 6 (full).
    { "battery\\1.png",                              28,  14, paint::battery<1>,     S::normal,   nullptr, nullptr },
    { "battery\\2.png",                              28,  14, paint::battery<2>,     S::normal,   nullptr, nullptr },
    { "battery\\3.png",                              28,  14, paint::battery<3>,     S::normal,   nullptr, nullptr },
    { "battery\\4.png",                              28,  14, paint::battery<4>,     S::normal,   nullptr, nullptr },
    { "battery\\5.png",                              28,  14, paint::battery<5>,     S::normal,   nullptr, nullptr },
    { "battery\\6.png",                              28,  14, paint::battery<6>,     S::normal,   nullptr, nullptr },

    // Wireless state of the head unit and of the receiver, 100 × 15.
    { "wirestate\\head_close.png",                  100,  15, paint::stateIdle,      S::normal,   "已关闭", "Off" },
    { "wirestate\\head_work.png",                   100,  15, paint::stateActive,    S::normal,   "工作中", "Working" },
    { "wirestate\\head_pair.png",                   100,  15, paint::statePairing,   S::normal,   "配对中", "Pairing" },
    { "wirestate\\main_connected.png",              100,  15, paint::stateActive,    S::normal,   "已连接", "Linked" },
    { "wirestate\\main_unconnect.png",              100,  15, paint::stateIdle,      S::normal,   "未连接", "Not linked" },
    { "wirestate\\main_pair.png",                   100,  15, paint::statePairing,   S::normal,   "配对中", "Pairing" },

    // Device controls: mute 18 × 16 (on: muted), on/off 44 × 28, switches 33 × 18.
    { "laba\\1.png",                                 18,  16, paint::muteToggle,     S::disabled, nullptr, nullptr },
    { "laba\\2.png",                                 18,  16, paint::muteToggle,     S::normal,   nullptr, nullptr },
    { "laba\\3.png",                                 18,  16, paint::muteToggle,     S::over,     nullptr, nullptr },
    { "laba\\4.png",                                 18,  16, paint::muteToggle,     S::on,       nullptr, nullptr },
    { "on\\1.png",                                   44,  28, paint::onToggle,       S::disabled, "开", "ON" },
    { "on\\2.png",                                   44,  28, paint::onToggle,       S::normal,   "开", "ON" },
    { "on\\3.png",                                   44,  28, paint::onToggle,       S::over,     "开", "ON" },
    { "on\\4.png",                                   44,  28, paint::onToggle,       S::on,       "开", "ON" },
    { "off\\1.png",                                  44,  28, paint::offToggle,      S::disabled, "关", "OFF" },
    { "off\\2.png",                                  44,  28, paint::offToggle,      S::normal,   "关", "OFF" },
    { "off\\3.png",                                  44,  28, paint::offToggle,      S::over,     "关", "OFF" },
    { "off\\4.png",                                  44,  28, paint::offToggle,      S::on,       "关", "OFF" },
    { "tog\\1.png",                                  33,  18, paint::smallSwitch,    S::disabled, nullptr, nullptr },
    { "tog\\2.png",                                  33,  18, paint::smallSwitch,    S::normal,   nullptr, nullptr },
    { "tog\\3.png",                                  33,  18, paint::smallSwitch,    S::over,     nullptr, nullptr },
    { "tog\\4.png",                                  33,  18, paint::smallSwitch,    S::on,       nullptr, nullptr },

    // Duck levels, 86 × 28, and noise reduction, 129 × 28.
    { "dondge\\1\\1.png",                            86,  28, paint::choiceButton,   S::disabled, "弱", "Low" },
    { "dondge\\1\\2.png",                            86,  28, paint::choiceButton,   S::normal,   "弱", "Low" },
    { "dondge\\1\\3.png",                            86,  28, paint::choiceButton,   S::over,     "弱", "Low" },
    { "dondge\\1\\4.png",                            86,  28, paint::choiceButton,   S::on,       "弱", "Low" },
    { "dondge\\2\\1.png",                            86,  28, paint::choiceButton,   S::disabled, "中", "Medium" },
    { "dondge\\2\\2.png",                            86,  28, paint::choiceButton,   S::normal,   "中", "Medium" },
    { "dondge\\2\\3.png",                            86,  28, paint::choiceButton,   S::over,     "中", "Medium" },
    { "dondge\\2\\4.png",                            86,  28, paint::choiceButton,   S::on,       "中", "Medium" },
    { "dondge\\3\\1.png",                            86,  28, paint::choiceButton,   S::disabled, "强", "High" },
    { "dondge\\3\\2.png",                            86,  28, paint::choiceButton,   S::normal,   "强", "High" },
    { "dondge\\3\\3.png",                            86,  28, paint::choiceButton,   S::over,     "强", "High" },
    { "dondge\\3\\4.png",                            86,  28, paint::choiceButton,   S::on,       "强", "High" },
    { "denoise\\1\\1.png",                          129,  28, paint::choiceButton,   S::disabled, "标准降噪", "Standard" },
    { "denoise\\1\\2.png",                          129,  28, paint::choiceButton,   S::normal,   "标准降噪", "Standard" },
    { "denoise\\1\\3.png",                          129,  28, paint::choiceButton,   S::over,     "标准降噪", "Standard" },
    { "denoise\\1\\4.png",                          129,  28, paint::choiceButton,   S::on,       "标准降噪", "Standard" },
    { "denoise\\2\\1.png",                          129,  28, paint::choiceButton,   S::disabled, "强力降噪", "Strong" },
    { "denoise\\2\\2.png",                          129,  28, paint::choiceButton,   S::normal,   "强力降噪", "Strong" },
    { "denoise\\2\\3.png",                          129,  28, paint::choiceButton,   S::over,     "强力降噪", "Strong" },
    { "denoise\\2\\4.png",                          129,  28, paint::choiceButton,   S::on,       "强力降噪", "Strong" },
    { "denoise\\AI1\\1.png",                        129,  28, paint::choiceButton,   S::disabled, "AI 标准降噪", "AI standard" },
    { "denoise\\AI1\\2.png",                        129,  28, paint::choiceButton,   S::normal,   "AI 标准降噪", "AI standard" },
    { "denoise\\AI1\\3.png",                        129,  28, paint::choiceButton,   S::over,     "AI 标准降噪", "AI standard" },
    { "denoise\\AI1\\4.png",                        129,  28, paint::choiceButton,   S::on,       "AI 标准降噪", "AI standard" },
    { "denoise\\AI2\\1.png",                        129,  28, paint::choiceButton,   S::disabled, "AI 强力降噪", "AI strong" },
    { "denoise\\AI2\\2.png",                        129,  28, paint::choiceButton,   S::normal,   "AI 强力降噪", "AI strong" },
    { "denoise\\AI2\\3.png",                        129,  28, paint::choiceButton,   S::over,     "AI 强力降噪", "AI strong" },
    { "denoise\\AI2\\4.png",                        129,  28, paint::choiceButton,   S::on,       "AI 强力降噪", "AI strong" },

    // Pairing, 90 × 28: 1 disabled, 2 pressed, 3 normal, 4 over.
    { "pair\\1.png",                                 90,  28, paint::pairButton,     S::disabled, "配对", "Pair" },
    { "pair\\2.png",                                 90,  28, paint::pairButton,     S::down,     "配对", "Pair" },
    { "pair\\3.png",                                 90,  28, paint::pairButton,     S::normal,   "配对", "Pair" },
    { "pair\\4.png",                                 90,  28, paint::pairButton,     S::over,     "配对", "Pair" },
};

const SkinTable table ("main page", rows);
}
}
