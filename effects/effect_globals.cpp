#include "effects/effect_globals.h"

GraphEditorPanel* graph_editor_instance = nullptr;
juce::MessageListener* effect_label_target = nullptr;
