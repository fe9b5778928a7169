// The skin images of the device page: its background and the sound mode cards.
#include "main_page_painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter               state        Chinese            English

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
};

const SkinTable table ("device page", rows);
}
}
