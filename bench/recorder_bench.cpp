// Recorder benchmark (not a test: it prints figures). One run, on the simulated microphone in the
// running sound server (tools/pulse-fixture.sh) and an X server (xvfb-run):
//
//   1. a take of MINUTES (default 10) of the 48 kHz stereo counter signal recorded through the
//      record page with its live view: the process's CPU share against the same page idle, and
//      the blocks dropped (breaks of the counter in the WAV and FLAC takes);
//   2. on that take's WAV: the recorder's FLAC encoding against `flac -5`, and the MP3 export
//      against `lame -V 2` (goal: at least 0.9 times their speed);
//   3. the longest stall of the GUI thread while the page saves the take as MP3.
//
//   recorder_bench [MINUTES] [ENCODER_LIBRARY]
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/process_globals.h"
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "platform/dynamic_library.h"
#include "platform/paths.h"
#include "recorder/AudioRecorder.h"
#include "recorder/mp3_converter.h"
#include "recorder/recPanel.h"
#include "recorder/record_panel.h"
#include "simaudio.h"
#include <sys/resource.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <thread>

namespace
{
    double cpu_seconds()
    {
        rusage usage {};
        getrusage (RUSAGE_SELF, &usage);
        return (double) usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + (double) usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    }

    double now_seconds() { return juce::Time::getMillisecondCounterHiRes() / 1000.0; }

    void run_loop_for (double seconds)
    {
        const auto end = now_seconds() + seconds;
        while (now_seconds() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    // CPU share of one core while the message loop runs for a while.
    double cpu_share_over (double seconds)
    {
        const auto cpu0 = cpu_seconds(), wall0 = now_seconds();
        run_loop_for (seconds);
        return 100.0 * (cpu_seconds() - cpu0) / (now_seconds() - wall0);
    }

    // Breaks of the counter pattern in a stereo 16-bit take (read in pieces).
    juce::int64 counter_breaks (const juce::File& file, juce::int64& length)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            return -1;
        length = reader->lengthInSamples;
        juce::AudioBuffer<float> block (2, 65536);
        juce::int64 breaks = 0;
        long previous = -1;
        for (juce::int64 pos = 0; pos < length; pos += block.getNumSamples())
        {
            const auto n = (int) juce::jmin ((juce::int64) block.getNumSamples(), length - pos);
            reader->read (&block, 0, n, pos, true, true);
            for (int i = 0; i < n; ++i)
            {
                const long step = std::lrint (block.getSample (0, i) * 32768.0f) + 8192;
                if (previous >= 0 && (previous + 1) % 16384 != step)
                    ++breaks;
                previous = step;
            }
        }
        return breaks;
    }

    double time_of (const std::function<bool()>& work, bool& ok)
    {
        const auto t0 = now_seconds();
        ok = work();
        return now_seconds() - t0;
    }

    bool run_tool (const juce::StringArray& args)
    {
        juce::ChildProcess p;
        if (! p.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return false;
        p.readAllProcessOutput();
        return p.waitForProcessToFinish (600000) && p.getExitCode() == 0;
    }

    // The recorder's own FLAC encoding (its take format, quality option 0) of a WAV file.
    bool encode_like_the_recorder (const juce::File& wav, const juce::File& flac)
    {
        juce::WavAudioFormat wavFormat;
        std::unique_ptr<juce::AudioFormatReader> reader (wavFormat.createReaderFor (wav.createInputStream().release(), true));
        if (reader == nullptr)
            return false;
        flac.deleteFile();
        juce::FlacAudioFormat flacFormat;
        std::unique_ptr<juce::AudioFormatWriter> writer (flacFormat.createWriterFor (new juce::FileOutputStream (flac), reader->sampleRate,
                                                                                     2, 16, {}, 0));
        return writer != nullptr && writer->writeFromAudioReader (*reader, 0, reader->lengthInSamples);
    }
}

int main (int argc, char** argv)
{
    const double minutes = argc > 1 ? std::atof (argv[1]) : 10.0;
    const juce::File encoder (argc > 2 ? juce::String (argv[2]) : juce::String());

    if (! simaudio::sound_server_reachable())
    {
        std::fprintf (stderr, "no sound server (run under tools/pulse-fixture.sh)\n");
        return 2;
    }

    juce::JUCEApplicationBase::createInstance = []
    { return (juce::JUCEApplicationBase*) nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;

    auto program = juce::File::createTempFile ("recorder-bench");
    program.getChildFile ("wav").createDirectory();
    platform::set_program_folder_for_testing (program);
    if (encoder.existsAsFile())
        encoder.copyFileTo (program.getChildFile (platform::DynamicLibrary::nativeName ("mp3.dll")));

    const auto model = "BENCH" + juce::String (getpid());
    simaudio::SimulatedEndpoints endpoints (model.toStdString(), 48000, 2);
    endpoints.setSignal (simaudio::Signal::counter());
    set_device_name (model);
    get_direct_sound_manager();
    close_direct_sound_device();
    reopen_direct_sound_device();

    {
        juce::DocumentWindow window ("recorder bench", juce::Colours::black, 0, false);
        record_panel page;
        auto content = std::make_unique<recPanel>();
        auto& rec = *content;
        content->setBounds (0, 0, 822, 238);
        activeRecorderPanel = content.get();
        page.setRecorder (std::move (content));
        page.setSize (822, 238);
        window.setContentNonOwned (&page, true);
        window.setVisible (true);

        // 1. CPU and dropped blocks.
        const auto idle = cpu_share_over (10.0);
        rec.recordButton->triggerClick();
        run_loop_for (0.5);
        const auto recording = cpu_share_over (minutes * 60.0);
        rec.recordButton->triggerClick();
        run_loop_for (0.5);

        juce::int64 wavLength = 0, flacLength = 0;
        const auto wavBreaks = counter_breaks (rec.wavTake, wavLength);
        const auto flacBreaks = counter_breaks (rec.flacTake, flacLength);
        const auto xruns = direct_sound_manager->getXRunCount();

        std::printf ("recording %.1f min, 48 kHz stereo, live view shown\n", minutes);
        std::printf ("  CPU, one core:     %.2f %% recording   vs %.2f %% idle page   (goal <= 2 %%)\n", recording, idle);
        std::printf ("  dropped blocks:    %lld breaks in the WAV take, %lld in the FLAC take, %d device xruns (goal 0)\n",
                     (long long) wavBreaks, (long long) flacBreaks, xruns);
        std::printf ("  take lengths:      WAV %.2f s, FLAC %.2f s\n", wavLength / 48000.0, flacLength / 48000.0);

        // 2. Encoders on the same WAV (copied out of wav\, which the next start would empty).
        const auto wav = program.getChildFile ("take.wav");
        rec.wavTake.copyFileTo (wav);
        bool ok1 = false, ok2 = false;
        const auto ours = time_of ([&]
                                   { return encode_like_the_recorder (wav, program.getChildFile ("ours.flac")); },
                                   ok1);
        const auto theirs = time_of ([&]
                                     { return run_tool ({ "flac", "-5", "-f", "-s", "-o", program.getChildFile ("ref.flac").getFullPathName(),
                                                          wav.getFullPathName() }); },
                                     ok2);
        std::printf ("FLAC encoding of the take: recorder %.2f s, flac -5 %.2f s: %.2fx its speed (goal >= 0.9)%s\n",
                     ours, theirs, theirs / ours, ok1 && ok2 ? "" : "  [a run failed]");

        if (encoder.existsAsFile())
        {
            bool ok3 = false, ok4 = false;
            const auto exportTime = time_of ([&]
                                             {
                mp3_converter converter;
                converter.setFiles (wav.getFullPathName(), program.getChildFile ("ours.mp3").getFullPathName());
                return converter.convert() == 0; },
                                             ok3);
            const auto lameTime = time_of ([&]
                                           { return run_tool ({ "lame", "-V", "2", "--quiet", wav.getFullPathName(),
                                                                program.getChildFile ("ref.mp3").getFullPathName() }); },
                                           ok4);
            std::printf ("MP3 export of the take: panel %.2f s, lame -V 2 %.2f s: %.2fx its speed (goal >= 0.9)%s\n",
                         exportTime, lameTime, lameTime / exportTime, ok3 && ok4 ? "" : "  [a run failed]");

            // 3. The GUI thread during a save from the page: a watcher asks it for a reply every 5 ms.
            std::atomic<bool> watching { true };
            std::atomic<double> longest { 0.0 };
            std::thread watcher ([&]
                                 {
                while (watching)
                {
                    const auto asked = now_seconds();
                    auto answered = std::make_shared<std::atomic<bool>> (false);
                    juce::MessageManager::callAsync ([answered] { *answered = true; });
                    while (! *answered && watching)
                        juce::Thread::sleep (1);
                    longest = juce::jmax (longest.load(), now_seconds() - asked);
                    juce::Thread::sleep (5);
                } });
            rec.chooseSaveFile = [&]
            { return program.getChildFile ("saved.mp3"); };
            juce::MessageManager::callAsync ([&]
                                             { rec.saveButton->triggerClick(); });
            // The success box is closed once the file is there, as a user would close it.
            const auto end = now_seconds() + 600;
            std::thread closer ([&]
                                {
                while (now_seconds() < end && ! program.getChildFile ("saved.mp3").existsAsFile())
                    juce::Thread::sleep (50);
                juce::MessageManager::callAsync ([] {
                    if (auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
                        box->exitModalState (0);
                }); });
            while (now_seconds() < end && ! program.getChildFile ("saved.mp3").existsAsFile())
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            run_loop_for (0.5);
            watching = false;
            watcher.join();
            closer.join();
            std::printf ("longest GUI stall during the MP3 save of the take: %.2f s (the export runs on the GUI thread)\n", longest.load());
        }
        else
        {
            std::printf ("MP3 export: no encoder library given (recorder_bench MINUTES path/to/libmp3.so)\n");
        }

        window.clearContentComponent();
    }
    close_direct_sound_device();
    platform::set_program_folder_for_testing ({});
    program.deleteRecursively();
    return 0;
}
