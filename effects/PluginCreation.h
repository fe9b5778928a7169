#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

// Every processor of the effect graph is made here, whatever asks for it (documents, the
// plug-in list, drops): a plug-in is always loaded from the program folder's vst\ folder,
// so documents stay valid when the program folder moves and no document or list can make
// the panel load a file from anywhere else.

// The file name an identifier names: its last component (separators '/', '\\' and ':' all
// count, so a Windows path is cut the same way on every system); "." and ".." name no file
// and give the empty text.
juce::String identifierFileName (const juce::String& fileOrIdentifier);

// The identifier rewritten into the vst folder: its full path, "/", then the identifier's
// file name (so "." and ".." leave the folder path followed by "/", as an empty
// identifier does).
juce::String identifierInVstFolder (const juce::String& fileOrIdentifier);

// A copy of the description with its identifier in the vst folder, offered to each format
// of the manager in turn; the first instance wins. Without one, errorMessage is "This
// plug-in failed to load correctly" when the file (or internal type) still exists, else
// "This plug-in file no longer exists".
std::unique_ptr<juce::AudioPluginInstance> createPluginInstance (juce::AudioPluginFormatManager& formatManager,
                                                                 const juce::PluginDescription& description,
                                                                 double sampleRate, int blockSize,
                                                                 juce::String& errorMessage);
