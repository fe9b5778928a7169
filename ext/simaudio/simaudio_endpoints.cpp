// simaudio-endpoints: creates a simulated device's endpoints and keeps them (and the
// microphone's signal) until it is ended with SIGTERM, SIGINT or SIGHUP.
//
//   simaudio-endpoints [--model ZR7] [--rate 48000] [--channels 2] [--signal "counter"]
//   simaudio-endpoints --cleanup
//
// Prints "ready" once the endpoints exist; exits 1 when they cannot be created.
#include "simaudio.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main (int argc, char** argv)
{
    std::string model = "ZR7", signalText = "silence";
    int rate = 48000, channels = 2;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;

        if (arg == "--cleanup")
        {
            simaudio::remove_leftovers();
            return 0;
        }
        if (arg == "--model" && hasValue)           model = argv[++i];
        else if (arg == "--rate" && hasValue)       rate = std::atoi (argv[++i]);
        else if (arg == "--channels" && hasValue)   channels = std::atoi (argv[++i]);
        else if (arg == "--signal" && hasValue)     signalText = argv[++i];
        else
        {
            std::fprintf (stderr, "usage: %s [--model M] [--rate R] [--channels 1|2] [--signal SPEC] | --cleanup\n", argv[0]);
            return 2;
        }
    }

    simaudio::Signal signal;
    if (! simaudio::Signal::parse (signalText, signal))
    {
        std::fprintf (stderr, "bad signal: %s\n", signalText.c_str());
        return 2;
    }

    // The endpoints are removed on the way out, so the ending signals are waited for here.
    sigset_t endSignals;
    sigemptyset (&endSignals);
    for (auto s : { SIGTERM, SIGINT, SIGHUP })
        sigaddset (&endSignals, s);
    pthread_sigmask (SIG_BLOCK, &endSignals, nullptr);

    simaudio::SimulatedEndpoints endpoints (model, rate, channels);
    if (! endpoints.active() || ! endpoints.setSignal (signal))
    {
        std::fprintf (stderr, "no endpoints created (sound server reachable: %s)\n",
                      simaudio::sound_server_reachable() ? "yes" : "no");
        return 1;
    }

    std::printf ("ready: %s | %s\n", endpoints.speakers().c_str(), endpoints.microphone().c_str());
    std::fflush (stdout);

    int received = 0;
    sigwait (&endSignals, &received);
    return 0;
}
