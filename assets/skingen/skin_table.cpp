// Every image of the generated skin, one row each. A page that needs pictures adds its
// rows here (and, for a new kind of picture, a painter in painters.h); nothing else
// changes. Names are the ones the looks and pages ask for, sizes those of the controls.
#include "painters.h"

namespace skingen
{
using S = State;

const SkinImage skinImages[] =
{
    // name                                       w     h   painter               state        Chinese            English

    // Window title bar: wide (with the sound-effect panel) and narrow.
    { "PANEL\\title.jpg",                       1390,  34, paint::titleBar,      S::normal,   "塔沃控制面板",     "tarvoPanel" },
    { "PANEL\\title1.jpg",                      1008,  34, paint::titleBar,      S::normal,   "塔沃控制面板",     "tarvoPanel" },
    // Title buttons: close, effects (the minimise slot), update (the maximise slot).
    { "title\\off\\1.png",                        30,  34, paint::closeButton,   S::normal,   nullptr,           nullptr },
    { "title\\off\\3.png",                        30,  34, paint::closeButton,   S::over,     nullptr,           nullptr },
    { "title\\off\\4.png",                        30,  34, paint::closeButton,   S::down,     nullptr,           nullptr },
    { "title\\texiao\\1.png",                     30,  34, paint::effectsButton, S::normal,   nullptr,           nullptr },
    { "title\\texiao\\3.png",                     30,  34, paint::effectsButton, S::over,     nullptr,           nullptr },
    { "title\\texiao\\4.png",                     30,  34, paint::effectsButton, S::down,     nullptr,           nullptr },
    { "title\\update\\3.png",                     94,  34, paint::updateButton,  S::over,     "固件更新",         "Update" },
    { "title\\update\\4.png",                     94,  34, paint::updateButton,  S::normal,   "固件更新",         "Update" },

    // Level sliders of the main page: 12 × 120, track drawn at (0, 6).
    { "volVsliser\\1.png",                        12, 108, paint::levelTrack,    S::disabled, nullptr,           nullptr },
    { "volVsliser\\2.png",                        12, 108, paint::levelTrack,    S::normal,   nullptr,           nullptr },
    { "volVsliser\\th1.png",                      12,  12, paint::roundThumb,    S::disabled, nullptr,           nullptr },
    { "volVsliser\\th2.png",                      12,  12, paint::roundThumb,    S::normal,   nullptr,           nullptr },
    { "volVsliser\\th3.png",                      12,  12, paint::roundThumb,    S::over,     nullptr,           nullptr },
    { "volVsliser\\th4.png",                      12,  12, paint::roundThumb,    S::down,     nullptr,           nullptr },
    // Sound-effect volume: 120 × 12, track at (6, 0).
    { "volHsliser\\1.png",                       108,  12, paint::plainTrack,    S::disabled, nullptr,           nullptr },
    { "volHsliser\\2.png",                       108,  12, paint::plainTrack,    S::normal,   nullptr,           nullptr },
    { "volHsliser\\th1.png",                      12,  12, paint::roundThumb,    S::disabled, nullptr,           nullptr },
    { "volHsliser\\th2.png",                      12,  12, paint::roundThumb,    S::normal,   nullptr,           nullptr },
    { "volHsliser\\th3.png",                      12,  12, paint::roundThumb,    S::over,     nullptr,           nullptr },
    { "volHsliser\\th4.png",                      12,  12, paint::roundThumb,    S::down,     nullptr,           nullptr },
    // Light brightness: 444 × 12, track at (6, 0).
    { "volBIGsliser\\1.png",                     432,  12, paint::brightnessTrack, S::disabled, nullptr,         nullptr },
    { "volBIGsliser\\2.png",                     432,  12, paint::brightnessTrack, S::normal, nullptr,           nullptr },
    { "volBIGsliser\\th1.png",                    12,  12, paint::roundThumb,    S::disabled, nullptr,           nullptr },
    { "volBIGsliser\\th2.png",                    12,  12, paint::roundThumb,    S::normal,   nullptr,           nullptr },
    { "volBIGsliser\\th3.png",                    12,  12, paint::roundThumb,    S::over,     nullptr,           nullptr },
    { "volBIGsliser\\th4.png",                    12,  12, paint::roundThumb,    S::down,     nullptr,           nullptr },
    // EQ sliders: 200 × 50, thumb radius 27; no track while disabled.
    { "hxslider\\2.png",                         200,  50, paint::eqTrack,       S::normal,   nullptr,           nullptr },
    { "hxslider\\th1.png",                        54,  50, paint::faderThumb,    S::disabled, nullptr,           nullptr },
    { "hxslider\\th2.png",                        54,  50, paint::faderThumb,    S::normal,   nullptr,           nullptr },
    { "hxslider\\th3.png",                        54,  50, paint::faderThumb,    S::over,     nullptr,           nullptr },
    { "hxslider\\th4.png",                        54,  50, paint::faderThumb,    S::down,     nullptr,           nullptr },

    // The custom preset page's effect list, 230 × 30: 1 disabled, 2 normal, 3 over (never drawn), 4 open.
    { "efflist\\1.jpg",                          230,  30, paint::comboBox,      S::disabled, nullptr,           nullptr },
    { "efflist\\2.jpg",                          230,  30, paint::comboBox,      S::normal,   nullptr,           nullptr },
    { "efflist\\3.jpg",                          230,  30, paint::comboBox,      S::over,     nullptr,           nullptr },
    { "efflist\\4.jpg",                          230,  30, paint::comboBox,      S::down,     nullptr,           nullptr },

    // Main page backgrounds: the left column at (0, 0), the upper area and page area at (186, 0).
    { "PANEL\\bk.jpg",                              186, 574, paint::mainColumn,     S::normal,   nullptr, nullptr },
    { "PANEL\\bk1.jpg",                             822, 574, paint::mainControls,   S::normal,   "环回|硬件模式|耳返|接收器|无线麦克风|音量|麦克风|耳机|伴奏|总输出|闪避|降噪", "Loopback|Hardware mode|Monitor|Receiver|Wireless mic|Levels|Mic|Headphones|Music|Output|Ducking|Noise reduction" },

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

    // Device page: its background, 822 × 238, and the sound mode cards, 262 × 94.
    { "PANEL\\hd.jpg",                              822, 238, paint::pageBackground, S::normal,   nullptr, nullptr },
    { "mode\\Preset\\1.png",                        262,  94, paint::modePreset,     S::disabled, "预设", "Preset" },
    { "mode\\Preset\\2.png",                        262,  94, paint::modePreset,     S::normal,   "预设", "Preset" },
    { "mode\\Preset\\3.png",                        262,  94, paint::modePreset,     S::over,     "预设", "Preset" },
    { "mode\\Preset\\4.png",                        262,  94, paint::modePreset,     S::on,       "预设", "Preset" },
    { "mode\\game\\1.png",                          262,  94, paint::modeGame,       S::disabled, "游戏", "Game" },
    { "mode\\game\\2.png",                          262,  94, paint::modeGame,       S::normal,   "游戏", "Game" },
    { "mode\\game\\3.png",                          262,  94, paint::modeGame,       S::over,     "游戏", "Game" },
    { "mode\\game\\4.png",                          262,  94, paint::modeGame,       S::on,       "游戏", "Game" },
    { "mode\\Broadcast\\1.png",                     262,  94, paint::modeBroadcast,  S::disabled, "直播", "Broadcast" },
    { "mode\\Broadcast\\2.png",                     262,  94, paint::modeBroadcast,  S::normal,   "直播", "Broadcast" },
    { "mode\\Broadcast\\3.png",                     262,  94, paint::modeBroadcast,  S::over,     "直播", "Broadcast" },
    { "mode\\Broadcast\\4.png",                     262,  94, paint::modeBroadcast,  S::on,       "直播", "Broadcast" },
    { "mode\\Conference\\1.png",                    262,  94, paint::modeConference, S::disabled, "会议", "Conference" },
    { "mode\\Conference\\2.png",                    262,  94, paint::modeConference, S::normal,   "会议", "Conference" },
    { "mode\\Conference\\3.png",                    262,  94, paint::modeConference, S::over,     "会议", "Conference" },
    { "mode\\Conference\\4.png",                    262,  94, paint::modeConference, S::on,       "会议", "Conference" },
    { "mode\\sing\\1.png",                          262,  94, paint::modeSing,       S::disabled, "唱歌", "Sing" },
    { "mode\\sing\\2.png",                          262,  94, paint::modeSing,       S::normal,   "唱歌", "Sing" },
    { "mode\\sing\\3.png",                          262,  94, paint::modeSing,       S::over,     "唱歌", "Sing" },
    { "mode\\sing\\4.png",                          262,  94, paint::modeSing,       S::on,       "唱歌", "Sing" },
    { "mode\\Custom\\1.png",                        262,  94, paint::modeCustom,     S::disabled, "自定义", "Custom" },
    { "mode\\Custom\\2.png",                        262,  94, paint::modeCustom,     S::normal,   "自定义", "Custom" },
    { "mode\\Custom\\3.png",                        262,  94, paint::modeCustom,     S::over,     "自定义", "Custom" },
    { "mode\\Custom\\4.png",                        262,  94, paint::modeCustom,     S::on,       "自定义", "Custom" },

    // Pictures under the program folder itself, the same in both languages.
    { "\\icon.png",                               32,  32, paint::appIcon,       S::normal,   nullptr,           nullptr },
    { "\\img\\按钮\\按钮.png",                      44,  24, paint::switchToggle,  S::normal,   nullptr,           nullptr },
    { "\\img\\按钮\\按钮2.png",                     44,  24, paint::switchToggle,  S::on,       nullptr,           nullptr },
    { "\\img\\音量开关\\80x87\\11音量开关80X87.png",   80,  87, paint::knob,          S::normal,   nullptr,           nullptr },
    { "\\img\\音量开关\\80x87\\指针80x87.png",        12,  26, paint::knobPointer,   S::normal,   nullptr,           nullptr },

    { nullptr, 0, 0, nullptr, S::normal, nullptr, nullptr }
};
}
