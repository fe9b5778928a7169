#include "soundpad/special_voice_panel.h"

special_voice_panel::special_voice_panel() = default;
