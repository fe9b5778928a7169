#include "recorder/mp3_converter.h"
#include "platform/codepage.h"
#include "platform/dynamic_library.h"
#include "platform/paths.h"
#include "platform/system.h"
#include <array>
#include <cstring>

#if JUCE_WINDOWS
#define MPGE_CALL __cdecl
#else
#define MPGE_CALL
#endif

namespace
{
    using NoArgs = int (MPGE_CALL*)();
    using SetConfigure = int (MPGE_CALL*) (int mode, int value, const char* text);
    using GetConfigure = int (MPGE_CALL*) (int mode, int* value);

    // The encoder's results and configuration codes that the conversion relies on.
    constexpr int ready = 0, moreFrames = 0, finished = 1;
    constexpr int inputFileMode = 1, outputFileMode = 2, frameStepsMode = 15;

    // Each path goes to the encoder in a zeroed buffer of this size, at most this many bytes of text.
    constexpr size_t pathBufferSize = 2048, pathTextLimit = 2000;

    // The library for the length of one conversion: freed on every way out.
    struct LoadedEncoder
    {
        platform::DynamicLibrary library;
        ~LoadedEncoder() { library.close(); }

        template <typename Fn>
        Fn find (const char* name) const
        {
            return reinterpret_cast<Fn> (library.find (name));
        }
    };

    // The exact text of a path for the encoder in its buffer; false when it has none that fits.
    bool fill_path_buffer (std::array<char, pathBufferSize>& buffer, const juce::String& path)
    {
        buffer.fill (0);
        const auto text = platform::exact_library_path (path);
        if (! text.has_value() || text->empty() || text->size() > pathTextLimit)
            return false;
        std::memcpy (buffer.data(), text->data(), text->size());
        return true;
    }

    void write_log (juce::FileOutputStream* log, const juce::String& text)
    {
        if (log != nullptr)
        {
            log->writeText (text, false, false, nullptr);
            log->flush();
        }
    }
}

namespace mp3_log
{
    juce::String load_lines (juce::uint32 lastError, const void* moduleHandle)
    {
        return juce::String (juce::String::repeatedString ("=", 53)) + "\r\n" + "load mp3.dll fail?" + juce::String::formatted ("lasterror:%08X", (unsigned) lastError) + "\r\n" + "loadlibrary return:" + juce::String::formatted ("%08X", (unsigned) (juce::pointer_sized_uint) moduleHandle) + "\r\n";
    }

    juce::String detect_lines (int r, const juce::Time& t, const juce::String& inputPath, const juce::String& outputPath)
    {
        return juce::String::formatted ("mp3,convert fail?,detect config return value:%d,time is:%d-%d-%d,%d:%d:%d\r\n",
                                        r, t.getYear(), t.getMonth(), t.getDayOfMonth(), t.getHours(), t.getMinutes(), t.getSeconds()) +
               "infile:\r\n" + inputPath + "\r\n" + "outfile:\r\n" + outputPath;
    }
}

int mp3_converter::setFiles (juce::String input, juce::String output)
{
    inputPath = std::move (input);
    outputPath = std::move (output);
    return 0;
}

int mp3_converter::convert()
{
    // Appends (a new file when missing); the conversion goes on without a log it cannot open.
    auto log = std::make_unique<juce::FileOutputStream> (platform::program_file ("\\log.log"), 16384);
    if (log->failedToOpen())
        log.reset();

    LoadedEncoder encoder;
    encoder.library.open (platform::program_folder(), "mp3.dll");
    write_log (log.get(), mp3_log::load_lines (encoder.library.lastLoadError(), encoder.library.nativeHandle()));
    if (! encoder.library.isOpen())
        return -1;

    platform::debug_output ("find mp3.dll is ok");

    const auto initializeWork = encoder.find<NoArgs> ("MPGE_initializeWork");
    const auto endCoder = encoder.find<NoArgs> ("MPGE_endCoder");
    const auto detectConfigure = encoder.find<NoArgs> ("MPGE_detectConfigure");
    const auto processFrame = encoder.find<NoArgs> ("MPGE_processFrame");
    const auto closeCoder = encoder.find<NoArgs> ("MPGE_closeCoder");
    const auto setConfigure = encoder.find<SetConfigure> ("MPGE_setConfigure");
    const auto getConfigure = encoder.find<GetConfigure> ("MPGE_getConfigure");
    if (initializeWork == nullptr || endCoder == nullptr || detectConfigure == nullptr || processFrame == nullptr || closeCoder == nullptr || setConfigure == nullptr || getConfigure == nullptr)
        return -1;

    // A path the code page cannot hold exactly would reach the encoder as a look-alike, which
    // can name another file: such a path is not given to it at all.
    std::array<char, pathBufferSize> input {}, output {};
    if (! fill_path_buffer (input, inputPath) || ! fill_path_buffer (output, outputPath))
    {
        platform::debug_output ("mp3: a path has no exact form in the system code page");
        return -1;
    }

    initializeWork();
    platform::debug_output (inputPath);
    platform::debug_output (outputPath);

    setConfigure (inputFileMode, 0, input.data());
    setConfigure (outputFileMode, 0, output.data());

    const auto detected = detectConfigure();
    write_log (log.get(), mp3_log::detect_lines (detected, clock(), inputPath, outputPath));
    if (detected != ready)
        return -1;

    int frameSteps = 0;
    getConfigure (frameStepsMode, &frameSteps);

    int result = moreFrames;
    while ((result = processFrame()) == moreFrames)
    {
    }

    closeCoder();
    endCoder();

    // Only a file the encoder finished is a saved file; any other code is a failure on the way.
    return result == finished ? 0 : -1;
}
