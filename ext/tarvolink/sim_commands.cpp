#include "sim_commands.h"
#include "info_record_text.h"
#if TARVOLINK_WITH_SIMAUDIO
 #include "sim_audio_link.h"
#endif
#include "simulated_device.h"
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace tarvosim
{
namespace
{
    std::vector<std::string> split (const std::string& line)
    {
        std::istringstream in (line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back (w);
        return words;
    }

    // The rest of the line after the first `count` words, as typed.
    std::string restOfLine (const std::string& line, size_t count)
    {
        size_t pos = 0;
        for (size_t i = 0; i < count; ++i)
        {
            pos = line.find_first_not_of (" \t", pos);
            pos = line.find_first_of (" \t", pos);
            if (pos == std::string::npos)
                return {};
        }
        pos = line.find_first_not_of (" \t", pos);
        if (pos == std::string::npos)
            return {};
        auto end = line.find_last_not_of (" \t\r\n");
        return line.substr (pos, end - pos + 1);
    }

    bool number (const std::string& text, int low, int high, int& value)
    {
        if (text.empty())
            return false;
        errno = 0;
        char* end = nullptr;
        auto v = std::strtol (text.c_str(), &end, 10);
        if (errno != 0 || *end != 0 || v < low || v > high)
            return false;
        value = (int) v;
        return true;
    }

    CommandReply ok (const std::string& details = {})
    {
        return { true, details.empty() ? std::string ("ok") : "ok\n" + details };
    }

    CommandReply error (const std::string& what)
    {
        return { false, "error: " + what };
    }

    std::string statusText()
    {
        auto s = SimulatedDevice::get().snapshot();
        std::ostringstream out;
        out << "initialised " << (s.initialised ? 1 : 0) << "\n"
            << "connected " << (s.connected ? 1 : 0) << "\n"
            << "model " << s.model << "\n"
            << "block " << to_hex (s.block.data(), blockSize) << "\n"
            << "sends " << s.sends.size() << "\n"
            << "last_sent " << (s.sends.empty() ? std::string ("none") : to_hex (s.sends.back().data(), blockSize)) << "\n"
            << "env " << s.lastEnvCode << " " << s.lastEnvArg << " " << s.envCount << "\n"
            << "presets " << s.presetMicCount << " " << s.presetCount << "\n"
            << "events " << s.eventsDelivered;
        return out.str();
    }

    std::string sentText (int count)
    {
        auto s = SimulatedDevice::get().snapshot();
        std::ostringstream out;
        out << "sends " << s.sends.size();
        auto first = s.sends.size() > (size_t) count ? s.sends.size() - (size_t) count : 0;
        for (auto i = first; i < s.sends.size(); ++i)
            out << "\n" << to_hex (s.sends[i].data(), blockSize);

        // The preset and SetEnv calls, likewise the last `count`.
        out << "\ncalls " << s.calls.size();
        first = s.calls.size() > (size_t) count ? s.calls.size() - (size_t) count : 0;
        for (auto i = first; i < s.calls.size(); ++i)
            out << "\n"
                << s.calls[i].describe();
        return out.str();
    }
}

const char* command_help()
{
    return "connect [MODEL]          device plugged in (events 7, 2, 3, 15, 4); model ZR7 by default\n"
           "remove                   device unplugged (event 1)\n"
           "battery RAW              battery byte 0..255 (event 4); the panel shows RAW + 200\n"
           "paired on|off            paired wireless unit online (16, 15, 3) or offline (16)\n"
           "params HEX               the whole 27-byte block as 54 hex digits (event 3)\n"
           "set BYTE VALUE ...       bytes of the block (event 3)\n"
           "update N TEXT1 TEXT2 [NOTES]         update information (event 5)\n"
           "update-params N TEXT1 TEXT2 [NOTES]  update information with new parameters (event 6)\n"
           "info device|paired FIELD TEXT        a field 0..4 of an information record (no event)\n"
           "record device|paired F1|F2|F3|F4     the record the device reports from now on (until reset): its four\n"
           "                                     shown fields, model name first; \\xHH a byte, \\| a bar, \\\\ a backslash;\n"
           "                                     sent at once while its unit is there (events 2, 3 or 15)\n"
           "record device|paired none|model      an absent record, or the model's own again\n"
           "signal SPEC              the microphone's signal: silence, tone [HZ [AMP]], counter, wav PATH\n"
           "format RATE CHANNELS     the endpoints' format at the next connect (44100/48000, 1/2)\n"
           "timeout                  communication timed out twice (event 10)\n"
           "event CODE               any event code -128..255\n"
           "status                   the device's state, the block and the last block sent\n"
           "sent [N]                 the last N blocks the panel sent (1 by default), then the last N\n"
           "                         SendUIParaF10MIC, SendUIParaF10Setting and SetEnv calls\n"
           "wait [MS]                until every event is reported (2000 ms at most by default)\n"
           "reset                    back to the power-on state\n";
}

CommandReply run_command_line (const std::string& line)
{
    auto words = split (line);
    if (words.empty())
        return error ("empty command");

    auto& device = SimulatedDevice::get();
    const auto& cmd = words[0];
    const auto n = words.size();
    int a = 0, b = 0;

    if (cmd == "help")
        return ok (command_help());

    if (cmd == "connect" && n <= 2)
    {
        device.connect (n == 2 ? words[1] : std::string ("ZR7"));
        return ok();
    }
    if (cmd == "remove" && n == 1)
    {
        device.remove();
        return ok();
    }
    if (cmd == "battery" && n == 2)
    {
        if (! number (words[1], 0, 255, a))
            return error ("battery takes a value 0..255");
        device.setBattery (a);
        return ok();
    }
    if (cmd == "paired" && n == 2 && (words[1] == "on" || words[1] == "off"))
    {
        device.setPairedOnline (words[1] == "on");
        return ok();
    }
    if (cmd == "params" && n == 2)
    {
        Block block;
        if (! from_hex (words[1], block.data(), blockSize))
            return error ("params takes 54 hex digits");
        device.setParameters (block);
        return ok();
    }
    if (cmd == "set" && n >= 3 && n % 2 == 1)
    {
        std::vector<std::pair<int, int>> changes;
        for (size_t i = 1; i < n; i += 2)
        {
            if (! number (words[i], 0, blockSize - 1, a) || ! number (words[i + 1], 0, 255, b))
                return error ("set takes pairs of byte 0..26 and value 0..255");
            changes.emplace_back (a, b);
        }
        device.setParameterBytes (changes);
        return ok();
    }
    if ((cmd == "update" || cmd == "update-params") && n >= 4)
    {
        if (! number (words[1], -2147483647, 2147483647, a))
            return error ("update takes a number first");
        device.setUpdate (a, words[2], words[3], restOfLine (line, 4), cmd == "update-params");
        return ok();
    }
    if (cmd == "info" && n >= 3 && (words[1] == "device" || words[1] == "paired"))
    {
        if (! number (words[2], 0, 4, a))
            return error ("info takes a field 0..4");
        device.setInfoField (words[1] == "device" ? 0 : 1, a, restOfLine (line, 3));
        return ok();
    }
    if (cmd == "record" && n >= 3 && (words[1] == "device" || words[1] == "paired"))
    {
        const int which = words[1] == "device" ? 0 : 1;
        const auto text = restOfLine (line, 2);
        if (text == "model")
            return device.setGivenInfo (which, nullptr) ? ok() : error ("record refused");
        InfoRecord record {};
        if (text != "none" && ! info_record_from_text (text, record))
            return error ("record takes none, model or up to four fields F1|F2|F3|F4 (escapes \\xHH, \\|, \\\\)");
        return device.setGivenInfo (which, &record) ? ok() : error ("record refused");
    }
    if (cmd == "signal" && n >= 2)
    {
       #if TARVOLINK_WITH_SIMAUDIO
        if (sim_audio::setSignal (restOfLine (line, 1)))
            return ok();
       #endif
        return error ("signal takes silence, tone [HZ [AMP]], counter or wav PATH");
    }
    if (cmd == "format" && n == 3)
    {
        if (! number (words[1], 8000, 192000, a) || ! number (words[2], 1, 2, b))
            return error ("format takes a rate and 1 or 2 channels");
       #if TARVOLINK_WITH_SIMAUDIO
        if (sim_audio::setFormat (a, b))
            return ok();
       #endif
        return error ("format takes 44100 or 48000 and 1 or 2 channels");
    }
    if (cmd == "timeout" && n == 1)
    {
        device.timeout();
        return ok();
    }
    if (cmd == "event" && n == 2)
    {
        if (! number (words[1], -128, 255, a))
            return error ("event takes a code -128..255");
        device.rawEvent (a);
        return ok();
    }
    if (cmd == "status" && n == 1)
        return ok (statusText());
    if (cmd == "sent" && n <= 2)
    {
        a = 1;
        if (n == 2 && ! number (words[1], 1, 4096, a))
            return error ("sent takes a count 1..4096");
        return ok (sentText (a));
    }
    if (cmd == "wait" && n <= 2)
    {
        a = 2000;
        if (n == 2 && ! number (words[1], 0, 60000, a))
            return error ("wait takes 0..60000 ms");
        return device.waitIdle (a) ? ok() : error ("events still pending");
    }
    if (cmd == "reset" && n == 1)
    {
        device.reset();
        return ok();
    }
    return error ("unknown command or wrong arguments: " + line + " (try help)");
}
}
