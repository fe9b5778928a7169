#pragma once
#include <juce_events/juce_events.h>

class GraphEditorPanel;

// The graph editor: set by the graph page when it creates the editor, read by the
// software audio start to post "load default".
extern GraphEditorPanel* graph_editor_instance;
// Where the editor tells which effect it loaded ("set effect label"). Nothing sets it:
// while it is null nothing is posted.
extern juce::MessageListener* effect_label_target;
