// Start-up benchmark: time from process start to a mapped window with the given title,
// and the resident memory two seconds later, for the panel and the bare JUCE window,
// alternating runs, medians printed side by side.
#include <juce_core/juce_core.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <iostream>

namespace
{
    bool hasMappedWindowTitled (Display* d, Window w, const std::string& title)
    {
        XWindowAttributes attrs;
        if (XGetWindowAttributes (d, w, &attrs) && attrs.map_state == IsViewable)
        {
            XTextProperty prop;
            if (XGetWMName (d, w, &prop) && prop.value != nullptr)
            {
                std::string name (reinterpret_cast<char*> (prop.value), prop.nitems);
                XFree (prop.value);
                if (name == title)
                    return true;
            }
            Atom utf8 = XInternAtom (d, "UTF8_STRING", False), netName = XInternAtom (d, "_NET_WM_NAME", False);
            Atom type; int format; unsigned long n, after; unsigned char* data = nullptr;
            if (XGetWindowProperty (d, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success && data != nullptr)
            {
                std::string name (reinterpret_cast<char*> (data), n);
                XFree (data);
                if (name == title)
                    return true;
            }
        }
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        bool found = false;
        if (XQueryTree (d, w, &root, &parent, &children, &count))
        {
            for (unsigned int i = 0; i < count && ! found; ++i)
                found = hasMappedWindowTitled (d, children[i], title);
            if (children != nullptr)
                XFree (children);
        }
        return found;
    }

    long rssKb (int pid)
    {
        juce::StringArray lines;
        juce::File ("/proc/" + juce::String (pid) + "/status").readLines (lines);
        for (auto& l : lines)
            if (l.startsWith ("VmRSS:"))
                return l.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
        return 0;
    }

    struct Sample { double startMs; long rss; };

    bool measure (Display* d, const juce::String& exe, const std::string& title, Sample& out)
    {
        auto begin = juce::Time::getMillisecondCounterHiRes();
        juce::ChildProcess child;
        if (! child.start (juce::StringArray { exe }, 0))
            return false;
        // ChildProcess keeps its pid private; find it through /proc by executable.
        bool seen = false;
        while (juce::Time::getMillisecondCounterHiRes() - begin < 20000)
        {
            if (hasMappedWindowTitled (d, DefaultRootWindow (d), title)) { seen = true; break; }
            juce::Thread::sleep (2);
        }
        out.startMs = juce::Time::getMillisecondCounterHiRes() - begin;
        juce::Thread::sleep (2000);
        out.rss = 0;
        for (auto& dir : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
            if (dir.getFileName().containsOnly ("0123456789")
                && dir.getChildFile ("exe").getLinkedTarget() == juce::File (exe))
                out.rss = rssKb (dir.getFileName().getIntValue());
        child.kill();
        child.waitForProcessToFinish (5000);
        return seen;
    }

    double median (std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
}

int main (int argc, char** argv)
{
    if (argc < 4)
    {
        std::cerr << "usage: startup_bench <deskpanel> <bare_window> <runs>\n";
        return 2;
    }
    // Windows come and go while the tree is walked: their errors are expected.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    auto* d = XOpenDisplay (nullptr);
    if (d == nullptr)
    {
        std::cerr << "no X display\n";
        return 2;
    }
    juce::String panel (argv[1]), bare (argv[2]);
    int runs = juce::jmax (1, atoi (argv[3]));

    std::vector<double> panelMs, bareMs, panelRss, bareRss;
    for (int i = 0; i < runs; ++i)
    {
        Sample s;
        if (measure (d, bare, "bare window", s)) { bareMs.push_back (s.startMs); bareRss.push_back ((double) s.rss); }
        if (measure (d, panel, "\xe5\xa1\x94\xe6\xb2\x83\xe6\x8e\xa7\xe5\x88\xb6\xe9\x9d\xa2\xe6\x9d\xbf", s)
            || measure (d, panel, "tarvoPanel", s))
        { panelMs.push_back (s.startMs); panelRss.push_back ((double) s.rss); }
    }

    auto pm = median (panelMs), bm = median (bareMs), pr = median (panelRss), br = median (bareRss);
    printf ("runs: %d\n", runs);
    printf ("start to visible window: panel %.0f ms, bare %.0f ms, ratio %.2f (goal <= 1.5)\n", pm, bm, bm > 0 ? pm / bm : 0);
    printf ("idle RSS after 2 s:      panel %.0f kB, bare %.0f kB, ratio %.2f (goal <= 2.5)\n", pr, br, br > 0 ? pr / br : 0);
    XCloseDisplay (d);
    return 0;
}
