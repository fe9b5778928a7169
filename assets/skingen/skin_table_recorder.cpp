// The skin images of the record page: its background and its four buttons' image sets
// ("record\Resume\" with a capital R, as the page asks for it).
#include "recorder_painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter               state        Chinese            English

    // The page, 822 × 238: the waveform views lie over (80, 40, 662, 120).
    { "PANEL\\rec.jpg",                         822, 238, paint::recordPage,    S::normal,   "录音|录音同时保存为 WAV 和 FLAC，可另存为 MP3 或 FLAC", "Recorder|Records WAV and FLAC at once; save as MP3 or FLAC" },

    // Buttons, 82 × 26: 1 disabled, 2 normal, 3 mouse over, 4 on.
    { "record\\rec\\1.png",                    82,  26, paint::recordButton,  S::disabled, "录音", "Record" },
    { "record\\rec\\2.png",                    82,  26, paint::recordButton,  S::normal,   "录音", "Record" },
    { "record\\rec\\3.png",                    82,  26, paint::recordButton,  S::over,     "录音", "Record" },
    { "record\\rec\\4.png",                    82,  26, paint::recordButton,  S::on,       "录音", "Record" },
    { "record\\stop\\1.png",                   82,  26, paint::stopButton,    S::disabled, "停止", "Stop" },
    { "record\\stop\\2.png",                   82,  26, paint::stopButton,    S::normal,   "停止", "Stop" },
    { "record\\stop\\3.png",                   82,  26, paint::stopButton,    S::over,     "停止", "Stop" },
    { "record\\stop\\4.png",                   82,  26, paint::stopButton,    S::on,       "停止", "Stop" },
    { "record\\pause\\1.png",                  82,  26, paint::pauseButton,   S::disabled, "暂停", "Pause" },
    { "record\\pause\\2.png",                  82,  26, paint::pauseButton,   S::normal,   "暂停", "Pause" },
    { "record\\pause\\3.png",                  82,  26, paint::pauseButton,   S::over,     "暂停", "Pause" },
    { "record\\pause\\4.png",                  82,  26, paint::pauseButton,   S::on,       "暂停", "Pause" },
    { "record\\Resume\\1.png",                 82,  26, paint::resumeButton,  S::disabled, "继续", "Resume" },
    { "record\\Resume\\2.png",                 82,  26, paint::resumeButton,  S::normal,   "继续", "Resume" },
    { "record\\Resume\\3.png",                 82,  26, paint::resumeButton,  S::over,     "继续", "Resume" },
    { "record\\Resume\\4.png",                 82,  26, paint::resumeButton,  S::on,       "继续", "Resume" },
    { "record\\play\\1.png",                   82,  26, paint::playButton,    S::disabled, "播放", "Play" },
    { "record\\play\\2.png",                   82,  26, paint::playButton,    S::normal,   "播放", "Play" },
    { "record\\play\\3.png",                   82,  26, paint::playButton,    S::over,     "播放", "Play" },
    { "record\\play\\4.png",                   82,  26, paint::playButton,    S::on,       "播放", "Play" },
    { "record\\save\\1.png",                   82,  26, paint::saveButton,    S::disabled, "保存", "Save" },
    { "record\\save\\2.png",                   82,  26, paint::saveButton,    S::normal,   "保存", "Save" },
    { "record\\save\\3.png",                   82,  26, paint::saveButton,    S::over,     "保存", "Save" },
    { "record\\save\\4.png",                   82,  26, paint::saveButton,    S::on,       "保存", "Save" },
};

const SkinTable table ("record page", rows);
}
}
