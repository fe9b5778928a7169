#pragma once
#include <juce_core/juce_core.h>
#include <functional>

// Encodes the WAV take into an MP3 file through the encoder library "mp3.dll" of the program
// folder, which is loaded for this one conversion and freed before it returns. Each conversion
// appends an entry to "log.log" in the program folder. Runs on the caller's thread until done.
struct mp3_converter
{
    juce::String inputPath;    // the WAV file
    juce::String outputPath;   // the MP3 file to write

    // Sets both paths; returns 0.
    int setFiles (juce::String input, juce::String output);

    // 0 when the encoder reported the file finished, -1 otherwise (library or function missing,
    // a path the encoder cannot be given exactly, the encoder not ready or failing on the way).
    int convert();

    // The local time the log entry shows.
    std::function<juce::Time()> clock = []
    { return juce::Time::getCurrentTime(); };
};

namespace mp3_log
{
    // The log entry's lines, as convert writes them.
    juce::String load_lines (juce::uint32 lastError, const void* moduleHandle);
    juce::String detect_lines (int detectResult, const juce::Time& localTime,
                               const juce::String& inputPath, const juce::String& outputPath);
}
