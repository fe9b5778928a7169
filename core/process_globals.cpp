#include "core/process_globals.h"

int english_ui = 0;
juce::String device_model_name ("KT");
juce::String size_folder ("small\\");
int wide_window = 0;

platform::ReentrantLock* device_param_lock = nullptr;
juce::AudioDeviceManager* direct_sound_manager = nullptr;
const LayoutTable* layout_table = nullptr;
hard_panel* hard_panel_instance = nullptr;
kernel_device* kernel_device_instance = nullptr;
juce::AudioDeviceManager* recorder_device_manager = nullptr;
recPanel* activeRecorderPanel = nullptr;
left_panel* left_panel_instance = nullptr;
main_panel* main_panel_instance = nullptr;
enum_panel* activeSoundPad = nullptr;
void* hotKeyHookHandle = nullptr;
int (*playerLoad) (const wchar_t*) = nullptr;
int (*playerPlay)() = nullptr;
int (*playerStop)() = nullptr;
int (*playerSetVolume) (int) = nullptr;
SkinPreload* skin_start_preload = nullptr;
juce::Array<PluginWindow*> openPluginWindows;
GraphEditorPanel* graph_editor_instance = nullptr;
juce::MessageListener* effect_label_target = nullptr;
