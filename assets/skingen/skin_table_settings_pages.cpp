// The skin images of the settings pages: the EQ page, the RGB light page and the device
// information page. The sliders' pictures are the shared looks' (skin_table_looks.cpp).
#include "main_page_painters.h"
#include "settings_pages_painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                   w    h   painter                      state       Chinese, English

    // Backgrounds, 822 × 238, with the captions that the pages leave to the picture.
    { "PANEL\\eq.jpg",                        822, 238, paint::eqPage,              S::normal,  "均衡预设|均衡强度|均衡 1|均衡 2", "EQ presets|EQ levels|EQ 1|EQ 2" },
    { "PANEL\\led.jpg",                       822, 238, paint::lightPage,           S::normal,  "灯光模式|亮度", "Light mode|Brightness" },
    { "PANEL\\about.jpg",                     822, 238, paint::aboutPage,           S::normal,  "麦克风|接收器|型号|日期|固件版本|序列号", "Microphone|Receiver|Model|Date|Firmware|Serial number" },

    // EQ presets, 82 × 26 (the value of eqPreset in order): 1 disabled, 2 normal, 3 over, 4 lit.
    { "eq\\eq\\1.png",                        82,  26, paint::choiceButton,         S::disabled,  "原声", "Flat" },
    { "eq\\eq\\2.png",                        82,  26, paint::choiceButton,         S::normal,    "原声", "Flat" },
    { "eq\\eq\\3.png",                        82,  26, paint::choiceButton,         S::over,      "原声", "Flat" },
    { "eq\\eq\\4.png",                        82,  26, paint::choiceButton,         S::on,        "原声", "Flat" },
    { "eq\\MaleBass\\1.png",                  82,  26, paint::choiceButton,         S::disabled,  "男低音", "Male bass" },
    { "eq\\MaleBass\\2.png",                  82,  26, paint::choiceButton,         S::normal,    "男低音", "Male bass" },
    { "eq\\MaleBass\\3.png",                  82,  26, paint::choiceButton,         S::over,      "男低音", "Male bass" },
    { "eq\\MaleBass\\4.png",                  82,  26, paint::choiceButton,         S::on,        "男低音", "Male bass" },
    { "eq\\MaleMidtone\\1.png",               82,  26, paint::choiceButton,         S::disabled,  "男中音", "Male mid" },
    { "eq\\MaleMidtone\\2.png",               82,  26, paint::choiceButton,         S::normal,    "男中音", "Male mid" },
    { "eq\\MaleMidtone\\3.png",               82,  26, paint::choiceButton,         S::over,      "男中音", "Male mid" },
    { "eq\\MaleMidtone\\4.png",               82,  26, paint::choiceButton,         S::on,        "男中音", "Male mid" },
    { "eq\\MaleTreble\\1.png",                82,  26, paint::choiceButton,         S::disabled,  "男高音", "Male high" },
    { "eq\\MaleTreble\\2.png",                82,  26, paint::choiceButton,         S::normal,    "男高音", "Male high" },
    { "eq\\MaleTreble\\3.png",                82,  26, paint::choiceButton,         S::over,      "男高音", "Male high" },
    { "eq\\MaleTreble\\4.png",                82,  26, paint::choiceButton,         S::on,        "男高音", "Male high" },
    { "eq\\FemaleBass\\1.png",                82,  26, paint::choiceButton,         S::disabled,  "女低音", "Female bass" },
    { "eq\\FemaleBass\\2.png",                82,  26, paint::choiceButton,         S::normal,    "女低音", "Female bass" },
    { "eq\\FemaleBass\\3.png",                82,  26, paint::choiceButton,         S::over,      "女低音", "Female bass" },
    { "eq\\FemaleBass\\4.png",                82,  26, paint::choiceButton,         S::on,        "女低音", "Female bass" },
    { "eq\\FemaleMidtone\\1.png",             82,  26, paint::choiceButton,         S::disabled,  "女中音", "Female mid" },
    { "eq\\FemaleMidtone\\2.png",             82,  26, paint::choiceButton,         S::normal,    "女中音", "Female mid" },
    { "eq\\FemaleMidtone\\3.png",             82,  26, paint::choiceButton,         S::over,      "女中音", "Female mid" },
    { "eq\\FemaleMidtone\\4.png",             82,  26, paint::choiceButton,         S::on,        "女中音", "Female mid" },
    { "eq\\FemaleTreble\\1.png",              82,  26, paint::choiceButton,         S::disabled,  "女高音", "Female high" },
    { "eq\\FemaleTreble\\2.png",              82,  26, paint::choiceButton,         S::normal,    "女高音", "Female high" },
    { "eq\\FemaleTreble\\3.png",              82,  26, paint::choiceButton,         S::over,      "女高音", "Female high" },
    { "eq\\FemaleTreble\\4.png",              82,  26, paint::choiceButton,         S::on,        "女高音", "Female high" },
    { "eq\\Stream\\1.png",                    82,  26, paint::choiceButton,         S::disabled,  "直播", "Stream" },
    { "eq\\Stream\\2.png",                    82,  26, paint::choiceButton,         S::normal,    "直播", "Stream" },
    { "eq\\Stream\\3.png",                    82,  26, paint::choiceButton,         S::over,      "直播", "Stream" },
    { "eq\\Stream\\4.png",                    82,  26, paint::choiceButton,         S::on,        "直播", "Stream" },
    { "eq\\Radio\\1.png",                     82,  26, paint::choiceButton,         S::disabled,  "电台", "Radio" },
    { "eq\\Radio\\2.png",                     82,  26, paint::choiceButton,         S::normal,    "电台", "Radio" },
    { "eq\\Radio\\3.png",                     82,  26, paint::choiceButton,         S::over,      "电台", "Radio" },
    { "eq\\Radio\\4.png",                     82,  26, paint::choiceButton,         S::on,        "电台", "Radio" },
    { "eq\\Performance\\1.png",               82,  26, paint::choiceButton,         S::disabled,  "演出", "Performance" },
    { "eq\\Performance\\2.png",               82,  26, paint::choiceButton,         S::normal,    "演出", "Performance" },
    { "eq\\Performance\\3.png",               82,  26, paint::choiceButton,         S::over,      "演出", "Performance" },
    { "eq\\Performance\\4.png",               82,  26, paint::choiceButton,         S::on,        "演出", "Performance" },
    { "eq\\Commentary\\1.png",                82,  26, paint::choiceButton,         S::disabled,  "解说", "Commentary" },
    { "eq\\Commentary\\2.png",                82,  26, paint::choiceButton,         S::normal,    "解说", "Commentary" },
    { "eq\\Commentary\\3.png",                82,  26, paint::choiceButton,         S::over,      "解说", "Commentary" },
    { "eq\\Commentary\\4.png",                82,  26, paint::choiceButton,         S::on,        "解说", "Commentary" },

    // Light modes, 74 × 74.
    { "RGBLight\\off\\1.png",                 74,  74, paint::lightOff,             S::disabled,  "关闭", "Off" },
    { "RGBLight\\off\\2.png",                 74,  74, paint::lightOff,             S::normal,    "关闭", "Off" },
    { "RGBLight\\off\\3.png",                 74,  74, paint::lightOff,             S::over,      "关闭", "Off" },
    { "RGBLight\\off\\4.png",                 74,  74, paint::lightOff,             S::on,        "关闭", "Off" },
    { "RGBLight\\on\\1.png",                  74,  74, paint::lightOn,              S::disabled,  "常亮", "On" },
    { "RGBLight\\on\\2.png",                  74,  74, paint::lightOn,              S::normal,    "常亮", "On" },
    { "RGBLight\\on\\3.png",                  74,  74, paint::lightOn,              S::over,      "常亮", "On" },
    { "RGBLight\\on\\4.png",                  74,  74, paint::lightOn,              S::on,        "常亮", "On" },
    { "RGBLight\\Breath\\1.png",              74,  74, paint::lightBreath,          S::disabled,  "呼吸", "Breath" },
    { "RGBLight\\Breath\\2.png",              74,  74, paint::lightBreath,          S::normal,    "呼吸", "Breath" },
    { "RGBLight\\Breath\\3.png",              74,  74, paint::lightBreath,          S::over,      "呼吸", "Breath" },
    { "RGBLight\\Breath\\4.png",              74,  74, paint::lightBreath,          S::on,        "呼吸", "Breath" },
    { "RGBLight\\Cycle\\1.png",               74,  74, paint::lightCycle,           S::disabled,  "循环", "Cycle" },
    { "RGBLight\\Cycle\\2.png",               74,  74, paint::lightCycle,           S::normal,    "循环", "Cycle" },
    { "RGBLight\\Cycle\\3.png",               74,  74, paint::lightCycle,           S::over,      "循环", "Cycle" },
    { "RGBLight\\Cycle\\4.png",               74,  74, paint::lightCycle,           S::on,        "循环", "Cycle" },

    // Light colours, 60 × 60: a swatch of the colour the device shows.
    { "RGBLight\\White\\1.png",               60,  60, paint::lightColour<0xfff4f4f4>, S::disabled,  "白色", "White" },
    { "RGBLight\\White\\2.png",               60,  60, paint::lightColour<0xfff4f4f4>, S::normal,    "白色", "White" },
    { "RGBLight\\White\\3.png",               60,  60, paint::lightColour<0xfff4f4f4>, S::over,      "白色", "White" },
    { "RGBLight\\White\\4.png",               60,  60, paint::lightColour<0xfff4f4f4>, S::on,        "白色", "White" },
    { "RGBLight\\SkyBlue\\1.png",             60,  60, paint::lightColour<0xff4fc3f7>, S::disabled,  "天蓝", "Sky blue" },
    { "RGBLight\\SkyBlue\\2.png",             60,  60, paint::lightColour<0xff4fc3f7>, S::normal,    "天蓝", "Sky blue" },
    { "RGBLight\\SkyBlue\\3.png",             60,  60, paint::lightColour<0xff4fc3f7>, S::over,      "天蓝", "Sky blue" },
    { "RGBLight\\SkyBlue\\4.png",             60,  60, paint::lightColour<0xff4fc3f7>, S::on,        "天蓝", "Sky blue" },
    { "RGBLight\\Green\\1.png",               60,  60, paint::lightColour<0xff3ccf5a>, S::disabled,  "绿色", "Green" },
    { "RGBLight\\Green\\2.png",               60,  60, paint::lightColour<0xff3ccf5a>, S::normal,    "绿色", "Green" },
    { "RGBLight\\Green\\3.png",               60,  60, paint::lightColour<0xff3ccf5a>, S::over,      "绿色", "Green" },
    { "RGBLight\\Green\\4.png",               60,  60, paint::lightColour<0xff3ccf5a>, S::on,        "绿色", "Green" },
    { "RGBLight\\Blue\\1.png",                60,  60, paint::lightColour<0xff2f6bff>, S::disabled,  "蓝色", "Blue" },
    { "RGBLight\\Blue\\2.png",                60,  60, paint::lightColour<0xff2f6bff>, S::normal,    "蓝色", "Blue" },
    { "RGBLight\\Blue\\3.png",                60,  60, paint::lightColour<0xff2f6bff>, S::over,      "蓝色", "Blue" },
    { "RGBLight\\Blue\\4.png",                60,  60, paint::lightColour<0xff2f6bff>, S::on,        "蓝色", "Blue" },
    { "RGBLight\\Yellow\\1.png",              60,  60, paint::lightColour<0xffffd23f>, S::disabled,  "黄色", "Yellow" },
    { "RGBLight\\Yellow\\2.png",              60,  60, paint::lightColour<0xffffd23f>, S::normal,    "黄色", "Yellow" },
    { "RGBLight\\Yellow\\3.png",              60,  60, paint::lightColour<0xffffd23f>, S::over,      "黄色", "Yellow" },
    { "RGBLight\\Yellow\\4.png",              60,  60, paint::lightColour<0xffffd23f>, S::on,        "黄色", "Yellow" },
    { "RGBLight\\Purple\\1.png",              60,  60, paint::lightColour<0xffa35bff>, S::disabled,  "紫色", "Purple" },
    { "RGBLight\\Purple\\2.png",              60,  60, paint::lightColour<0xffa35bff>, S::normal,    "紫色", "Purple" },
    { "RGBLight\\Purple\\3.png",              60,  60, paint::lightColour<0xffa35bff>, S::over,      "紫色", "Purple" },
    { "RGBLight\\Purple\\4.png",              60,  60, paint::lightColour<0xffa35bff>, S::on,        "紫色", "Purple" },
    { "RGBLight\\Red\\1.png",                 60,  60, paint::lightColour<0xffff4040>, S::disabled,  "红色", "Red" },
    { "RGBLight\\Red\\2.png",                 60,  60, paint::lightColour<0xffff4040>, S::normal,    "红色", "Red" },
    { "RGBLight\\Red\\3.png",                 60,  60, paint::lightColour<0xffff4040>, S::over,      "红色", "Red" },
    { "RGBLight\\Red\\4.png",                 60,  60, paint::lightColour<0xffff4040>, S::on,        "红色", "Red" },
    { "RGBLight\\Orange\\1.png",              60,  60, paint::lightColour<0xffff8c1a>, S::disabled,  "橙色", "Orange" },
    { "RGBLight\\Orange\\2.png",              60,  60, paint::lightColour<0xffff8c1a>, S::normal,    "橙色", "Orange" },
    { "RGBLight\\Orange\\3.png",              60,  60, paint::lightColour<0xffff8c1a>, S::over,      "橙色", "Orange" },
    { "RGBLight\\Orange\\4.png",              60,  60, paint::lightColour<0xffff8c1a>, S::on,        "橙色", "Orange" },
};

const SkinTable table ("settings pages", rows);
}
}
