#include "effects/PluginCreation.h"
#include "platform/paths.h"

juce::String identifierFileName (const juce::String& fileOrIdentifier)
{
    const auto lastSeparator = juce::jmax (fileOrIdentifier.lastIndexOfChar ('/'),
                                           fileOrIdentifier.lastIndexOfChar ('\\'),
                                           fileOrIdentifier.lastIndexOfChar (':'));
    auto fileName = fileOrIdentifier.substring (lastSeparator + 1);

    if (fileName == "." || fileName == "..")
        return {};

    return fileName;
}

juce::String identifierInVstFolder (const juce::String& fileOrIdentifier)
{
    return platform::program_folder().getChildFile ("vst").getFullPathName() + "/" + identifierFileName (fileOrIdentifier);
}

std::unique_ptr<juce::AudioPluginInstance> createPluginInstance (juce::AudioPluginFormatManager& formatManager,
                                                                 const juce::PluginDescription& description,
                                                                 double sampleRate, int blockSize,
                                                                 juce::String& errorMessage)
{
    auto inVstFolder = description;
    inVstFolder.fileOrIdentifier = identifierInVstFolder (description.fileOrIdentifier);

    for (auto* format : formatManager.getFormats())
    {
        juce::String formatError;
        if (auto instance = format->createInstanceFromDescription (inVstFolder, sampleRate, blockSize, formatError))
            return instance;
    }

    errorMessage = formatManager.doesPluginStillExist (inVstFolder) ? "This plug-in failed to load correctly"
                                                                    : "This plug-in file no longer exists";
    return {};
}
