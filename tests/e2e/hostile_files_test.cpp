// The real panel on an unlucky or attacked user's machine: each damaged or hostile file
// planted in a program folder copy (or the home folder), the panel started as a user starts
// it. It must show its window within moments, stay responsive (a device connect is shown)
// and leave the user's files as they were. Then another local user trying to block or
// overhear the panel's channels, and clients that trickle their bytes.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/app_properties.h"
#include "support/damaged_images.h"
#include "support/panel_process.h"
#include "simaudio.h"

#if ! JUCE_WINDOWS   // devicesim, FIFOs, links and users are the Linux build's
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <map>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
    // A settings file as the panel leaves it after its first start (the sound-effect panel
    // writes its volume back at every start).
    const juce::String settingsAsUsual ("[pset]\r\nlanguage=0\r\n[sset]\r\nmode=128\r\ntexiaoVol=50\r\n");

    juce::String panelTitle (bool english) { return english ? juce::String ("tarvoPanel") : juce::String::fromUTF8 ("塔沃控制面板"); }
    juce::String simSocket (const ProgramCopy& program) { return program.root.getChildFile ("sim.sock").getFullPathName(); }

    // A panel of the copy's own: its home, a private runtime folder, the simulated device
    // connected only when asked for, on a socket in the copy.
    juce::StringPairArray panelEnvironment (const ProgramCopy& program, bool english)
    {
        auto runtime = program.root.getChildFile ("run");
        runtime.createDirectory();
        chmod (runtime.getFullPathName().toRawUTF8(), 0700);
        juce::StringPairArray env;
        env.set ("DESKPANEL_SIM_SOCKET", simSocket (program));
        env.set ("DESKPANEL_SIM_AUTOCONNECT", "0");
        env.set ("HOME", program.home().getFullPathName());
        env.set ("XDG_RUNTIME_DIR", runtime.getFullPathName());
        env.set ("LANG", english ? "en_US.UTF-8" : "zh_CN.UTF-8");
        env.set ("LC_ALL", english ? "en_US.UTF-8" : "zh_CN.UTF-8");
        return env;
    }

    //==============================================================================
    // What a folder holds, as the user would compare it: each entry's kind, permissions,
    // owner, link target and bytes.
    struct Entry
    {
        juce::String kind, link;
        mode_t mode = 0;
        uid_t uid = 0;
        gid_t gid = 0;
        juce::MemoryBlock bytes;
        bool operator== (const Entry& o) const
        {
            return kind == o.kind && link == o.link && mode == o.mode && uid == o.uid && gid == o.gid && bytes == o.bytes;
        }
    };
    using Snapshot = std::map<juce::String, Entry>;

    void take (Snapshot& into, const juce::File& f)
    {
        struct stat st {};
        if (lstat (f.getFullPathName().toRawUTF8(), &st) != 0)
            return;
        Entry e;
        e.mode = st.st_mode & 07777;
        e.uid = st.st_uid;
        e.gid = st.st_gid;
        if (S_ISLNK (st.st_mode))
        {
            e.kind = "link";
            e.link = f.getLinkedTarget().getFullPathName();
        }
        else if (S_ISDIR (st.st_mode))
        {
            e.kind = "folder";
            for (auto& child : f.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
                take (into, child);
        }
        else if (S_ISREG (st.st_mode))
        {
            e.kind = "file";
            f.loadFileAsData (e.bytes);
        }
        else
        {
            e.kind = "other";
        }
        into[f.getFullPathName()] = e;
    }

    Snapshot snapshot (std::initializer_list<juce::File> roots)
    {
        Snapshot s;
        for (auto& r : roots)
            take (s, r);
        return s;
    }

    // Every entry that was there is there as it was (new ones may have come).
    void expectUnchanged (const Snapshot& before, const Snapshot& after, const juce::String& except = {})
    {
        for (auto& [path, entry] : before)
        {
            if (except.isNotEmpty() && path.endsWith (except))
                continue;
            auto found = after.find (path);
            if (found == after.end())
                ADD_FAILURE() << path << " is gone";
            else
                EXPECT_TRUE (found->second == entry) << path << " changed";
        }
    }

    //==============================================================================
    struct Scene
    {
        explicit Scene (const ProgramCopy& p) : program (p) {}
        const ProgramCopy& program;
        juce::File setting() const    { return program.root.getChildFile ("setting"); }
        juce::File ini() const        { return setting().getChildFile ("set.ini"); }
        juce::File properties() const { return program.home().getChildFile (".tarvoPanel/tarvoPanel.settings"); }
        juce::File elsewhere() const  { return program.root.getChildFile ("elsewhere"); }
        juce::File skin (const char* language, const char* name) const
        {
            return program.root.getChildFile ("ui").getChildFile (language).getChildFile ("PANEL").getChildFile (name);
        }
    };

    juce::MemoryBlock contentsOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    void writeBytes (const juce::File& f, const juce::MemoryBlock& bytes)
    {
        f.getParentDirectory().createDirectory();
        f.deleteFile();
        ASSERT_TRUE (f.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    void writeText (const juce::File& f, const juce::String& text)
    {
        writeBytes (f, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    void makeFifo (const juce::File& f)
    {
        f.getParentDirectory().createDirectory();
        f.deleteFile();
        ASSERT_EQ (mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0);
    }

    juce::String propertiesWith (const juce::String& valueXml)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"pluginList\">" + valueXml
             + "</VALUE>\n</PROPERTIES>\n";
    }

    juce::String manyPlugins (int count)
    {
        juce::MemoryOutputStream out;
        out << "<KNOWNPLUGINS>";
        for (int i = 0; i < count; ++i)
            out << "<PLUGIN name=\"Plug-in " << i << "\" format=\"VST\" file=\"/vst/p" << i << ".so\" uniqueId=\""
                << juce::String::toHexString (i) << "\"/>";
        out << "</KNOWNPLUGINS>";
        return out.toString();
    }

    // The stored plug-in list of a properties file's bytes, as the panel reads it back.
    juce::String storedPluginList (const juce::MemoryBlock& bytes)
    {
        if (auto xml = read_properties_xml (bytes))
            for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == "pluginList")
                    return stored_property_text (*value);
        return {};
    }

    //==============================================================================
    struct Case
    {
        const char* name;
        const char* language;   // "en" or "zh"
        std::function<void (const Scene&)> plant;
        // What must hold afterwards; by default every file the user had is as it was.
        std::function<void (const Scene&, const Snapshot& before, const Snapshot& after)> check = nullptr;
        bool needsRoot = false;
    };

    const Case cases[] = {
        { "TruncatedPngInTheSkin", "en", [] (const Scene& s)
          { auto f = s.skin ("kten", "kt4.png"); writeBytes (f, damaged_images::first_bytes (contentsOf (f), contentsOf (f).getSize() / 2)); } },
        { "PngWithABadCrc", "en", [] (const Scene& s)
          { auto f = s.skin ("kten", "kt4.png"); writeBytes (f, damaged_images::png_with_bad_crc (contentsOf (f))); } },
        { "PngOf69BytesClaimingAMillionSquared", "en", [] (const Scene& s)
          {
              auto f = s.skin ("kten", "kt4.png");
              writeBytes (f, damaged_images::first_bytes (damaged_images::png_claiming (contentsOf (f), 1000000, 1000000), 69));
          } },
        { "PngClaiming20000Squared", "zh", [] (const Scene& s)
          { auto f = s.skin ("ktcn", "connect.png"); writeBytes (f, damaged_images::png_claiming (contentsOf (f), 20000, 20000)); } },
        { "JpegClaiming65500Squared", "en", [] (const Scene& s)
          { auto f = s.skin ("kten", "bk1.jpg"); writeBytes (f, damaged_images::jpeg_claiming (contentsOf (f), 65500, 65500)); } },
        { "PropertiesWith30000NestedElements", "zh", [] (const Scene& s)
          {
              writeText (s.properties(), propertiesWith (juce::String::repeatedString ("<a>", 30000) + juce::String::repeatedString ("</a>", 30000)));
          } },
        { "PropertiesWithAPluginListOf100000", "zh", [] (const Scene& s) { writeText (s.properties(), propertiesWith (manyPlugins (100000))); },
          [] (const Scene& s, const Snapshot& before, const Snapshot& after)
          {
              // Quitting stores the window position; the list itself is stored as it was.
              expectUnchanged (before, after, "tarvoPanel.settings");
              const auto path = s.properties().getFullPathName();
              const auto list = storedPluginList (before.at (path).bytes);
              EXPECT_TRUE (list.contains ("Plug-in 99999"));
              EXPECT_TRUE (list == storedPluginList (after.at (path).bytes));
          } },
        { "PropertiesFileIsAFifo", "zh", [] (const Scene& s) { makeFifo (s.properties()); } },
        { "SettingsFileIsAFifo", "zh", [] (const Scene& s) { makeFifo (s.ini()); } },
        { "SettingsFileLinksToDevZero", "zh", [] (const Scene& s)
          { s.ini().deleteFile(); ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (s.ini(), true)); } },
        { "SettingsFileOf60MB", "zh", [] (const Scene& s)
          {
              juce::MemoryOutputStream out;
              out << settingsAsUsual;
              const auto filler = juce::String::repeatedString ("; nothing to see here ", 4) + "\r\n";
              while (out.getDataSize() < 60 * 1000 * 1000)
                  out << filler;
              writeBytes (s.ini(), out.getMemoryBlock());
          } },
        { "Utf16SettingsEndingInHalfACharacter", "zh", [] (const Scene& s)
          {
              juce::MemoryOutputStream out;
              out.writeByte ((char) 0xff);
              out.writeByte ((char) 0xfe);
              for (auto c : settingsAsUsual)
                  out.writeShort ((short) c);
              out.writeShort ((short) 0xd800);
              writeBytes (s.ini(), out.getMemoryBlock());
          } },
        { "SettingsFileLinkedToAPrivateFile", "zh", [] (const Scene& s)
          {
              auto secret = s.elsewhere().getChildFile ("secret.ini");
              writeText (secret, settingsAsUsual + "[secret]\r\nkey=do not copy\r\n");
              chmod (secret.getFullPathName().toRawUTF8(), 0600);
              s.ini().deleteFile();
              ASSERT_TRUE (secret.createSymbolicLink (s.ini(), true));
          } },
        { "AnotherUsersSettingsFileWithAValueToWrite", "zh", [] (const Scene& s)
          {
              writeText (s.ini(), "[pset]\r\nlanguage=0\r\n");   // no page yet: the start writes one
              chmod (s.ini().getFullPathName().toRawUTF8(), 0640);
              ASSERT_EQ (chown (s.ini().getFullPathName().toRawUTF8(), 12345, 23456), 0);
          },
          [] (const Scene& s, const Snapshot& before, const Snapshot& after)
          {
              expectUnchanged (before, after, "set.ini");
              auto& written = after.at (s.ini().getFullPathName());
              EXPECT_EQ (written.kind, "file");
              EXPECT_EQ (written.mode, 0640u);
              EXPECT_EQ (written.uid, 12345u);
              EXPECT_EQ (written.gid, 23456u);
              EXPECT_TRUE (written.bytes.toString().contains ("mode=128")) << written.bytes.toString();
          },
          true },
    };

    void PrintTo (const Case& c, std::ostream* out) { *out << c.name; }

    class HostileFiles : public ::testing::TestWithParam<Case> {};
}

TEST_P (HostileFiles, PanelStartsRespondsAndLeavesTheFilesAsTheyWere)
{
    const auto& c = GetParam();
    if (c.needsRoot && geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";

    ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "current_version.txt", "ui", "img", "sound" });
    Scene scene (program);
    writeText (scene.ini(), settingsAsUsual);
    scene.elsewhere().createDirectory();
    c.plant (scene);

    const auto before = snapshot ({ scene.setting(), program.home(), scene.elsewhere() });

    const bool english = juce::String (c.language) == "en";
    const auto title = panelTitle (english);
    const auto socket = simSocket (program);
    const auto env = panelEnvironment (program, english);

    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));
    EXPECT_TRUE (wait_for_visible_window (title, true, 10000)) << "no window; running " << panel.isRunning() << "\n" << panel.output;

    // Responsive: a device plugged in now is handled on the GUI thread and shown.
    juce::String reply;
    EXPECT_EQ (run_devicesim (socket, "connect KT4", &reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[3]", 1, 10000)) << panel.output;

    EXPECT_EQ (panel.interrupt(), 0) << panel.output;
    const auto after = snapshot ({ scene.setting(), program.home(), scene.elsewhere() });
    if (c.check)
        c.check (scene, before, after);
    else
        expectUnchanged (before, after);
}

INSTANTIATE_TEST_SUITE_P (Planted, HostileFiles, ::testing::ValuesIn (cases),
                          [] (const ::testing::TestParamInfo<Case>& param) { return std::string (param.param.name); });

//==============================================================================
namespace
{
    // A local user made for the test and removed with it.
    struct LocalUser
    {
        LocalUser() : name ("dpnb" + juce::String (getpid()))
        {
            juce::ChildProcess add;
            if (add.start (juce::StringArray { "useradd", "--system", "--no-create-home", "--user-group", "--shell", "/usr/sbin/nologin", name }))
                add.waitForProcessToFinish (30000);
            if (auto* pw = getpwnam (name.toRawUTF8()))
            {
                uid = pw->pw_uid;
                gid = pw->pw_gid;
                made = true;
            }
        }
        ~LocalUser()
        {
            juce::ChildProcess del;
            if (made && del.start (juce::StringArray { "userdel", name }))
                del.waitForProcessToFinish (30000);
        }
        juce::String name;
        uid_t uid = 0;
        gid_t gid = 0;
        bool made = false;
    };

    // The other user, in a process of their own: takes the panel's lock names and listens on
    // its socket names first, and counts what reaches it.
    class Neighbour
    {
    public:
        Neighbour (const LocalUser& user, const juce::File& tmp)
        {
            const auto myUid = juce::String ((int) getuid());
            const auto theirFolder = tmp.getChildFile ("deskpanel-" + myUid);
            folder = theirFolder.getFullPathName().toStdString();
            for (auto* lock : { "/deskpanel-", "/.deskpanel-" })
                locks.push_back ((lock[1] == '.' ? tmp.getFullPathName().toStdString() : folder) + lock + myUid.toStdString() + ".lock");
            sockets = { folder + "/deskpanel-" + myUid.toStdString() + ".sock",
                        folder + "/deskpanel-devicesim-" + myUid.toStdString() + ".sock",
                        tmp.getFullPathName().toStdString() + "/.deskpanel-" + myUid.toStdString() + ".sock" };

            int out[2], in[2];
            if (pipe (out) != 0 || pipe (in) != 0)
                return;
            pid = fork();
            if (pid == 0)
            {
                close (out[0]);
                close (in[1]);
                if (setgroups (0, nullptr) != 0 || setresgid (user.gid, user.gid, user.gid) != 0 || setresuid (user.uid, user.uid, user.uid) != 0)
                    _exit (1);
                _exit (run (out[1], in[0]));
            }
            close (out[1]);
            close (in[0]);
            results = out[0];
            stopFd = in[1];
        }

        ~Neighbour()
        {
            if (pid > 0 && stopFd >= 0)
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
        }

        bool ready()
        {
            pollfd p { results, POLLIN, 0 };
            char c = 0;
            return poll (&p, 1, 10000) == 1 && read (results, &c, 1) == 1 && c == 'r';
        }

        // What reached its sockets: connections and bytes.
        juce::String stop()
        {
            (void) ! write (stopFd, "s", 1);
            juce::MemoryBlock all;
            char buffer[64];
            for (ssize_t n; (n = read (results, buffer, sizeof (buffer))) > 0;)
                all.append (buffer, (size_t) n);
            waitpid (pid, nullptr, 0);
            close (results);
            close (stopFd);
            stopFd = -1;
            return all.toString();
        }

    private:
        int run (int out, int in)
        {
            mkdir (folder.c_str(), 0777);
            chmod (folder.c_str(), 0777);
            for (auto& lock : locks)
            {
                auto fd = open (lock.c_str(), O_RDWR | O_CREAT, 0666);
                if (fd < 0 || flock (fd, LOCK_EX | LOCK_NB) != 0)
                    return 2;
            }
            std::vector<pollfd> watched { { in, POLLIN, 0 } };
            for (auto& path : sockets)
            {
                auto fd = socket (AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un addr {};
                addr.sun_family = AF_UNIX;
                strcpy (addr.sun_path, path.c_str());
                if (bind (fd, (sockaddr*) &addr, sizeof (addr)) != 0 || listen (fd, 8) != 0)
                    return 3;
                chmod (path.c_str(), 0777);
                watched.push_back ({ fd, POLLIN, 0 });
            }
            (void) ! write (out, "r", 1);

            int connections = 0;
            long bytes = 0;
            while (poll (watched.data(), watched.size(), -1) >= 0 && watched[0].revents == 0)
                for (size_t i = 1; i < watched.size(); ++i)
                    if (watched[i].revents != 0)
                    {
                        auto client = accept (watched[i].fd, nullptr, nullptr);
                        ++connections;
                        char buffer[256];
                        pollfd p { client, POLLIN, 0 };
                        for (ssize_t n; poll (&p, 1, 500) == 1 && (n = read (client, buffer, sizeof (buffer))) > 0;)
                            bytes += n;
                        close (client);
                    }
            auto report = "connections " + std::to_string (connections) + ", bytes " + std::to_string (bytes);
            (void) ! write (out, report.data(), report.size());
            return 0;
        }

        std::string folder;
        std::vector<std::string> locks, sockets;
        int pid = -1, results = -1, stopFd = -1;
    };
}

TEST (HostileNeighbours, AnotherUserCanNeitherBlockNorOverhearThePanel)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making a second local user needs root";
    LocalUser neighbour;
    ASSERT_TRUE (neighbour.made) << "useradd failed";

    // The session's runtime folder is missing, or is the neighbour's; /tmp is shared.
    for (bool runtimeIsTheirs : { false, true })
    {
        ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "ui" });
        program.root.getChildFile ("setting/set.ini").replaceWithText (settingsAsUsual);
        auto tmp = program.root.getChildFile ("tmp");
        tmp.createDirectory();
        chmod (tmp.getFullPathName().toRawUTF8(), 01777);
        chmod (program.home().getFullPathName().toRawUTF8(), 0700);

        Neighbour them (neighbour, tmp);
        ASSERT_TRUE (them.ready());

        const auto theirFolder = tmp.getChildFile ("deskpanel-" + juce::String ((int) getuid()));
        juce::StringPairArray env;
        env.set ("XDG_RUNTIME_DIR", runtimeIsTheirs ? theirFolder.getFullPathName() : juce::String());
        env.set ("TMPDIR", tmp.getFullPathName());
        env.set ("HOME", program.home().getFullPathName());
        env.set ("DESKPANEL_SIM_SOCKET", "");   // the simulated device's own choice of socket
        env.set ("DESKPANEL_SIM_AUTOCONNECT", "0");
        env.set ("LANG", "zh_CN.UTF-8");
        env.set ("LC_ALL", "zh_CN.UTF-8");
        const auto title = panelTitle (false);

        PanelProcess panel;
        ASSERT_TRUE (panel.start ({}, env, program.executable()));
        ASSERT_TRUE (wait_for_visible_window (title, true, 10000)) << runtimeIsTheirs << panel.output;

        // Its channels live in a folder of its own in the home folder, closed to others.
        const auto ours = program.home().getChildFile (".deskpanel-runtime");
        struct stat st {};
        ASSERT_EQ (lstat (ours.getFullPathName().toRawUTF8(), &st), 0);
        EXPECT_TRUE (S_ISDIR (st.st_mode));
        EXPECT_EQ (st.st_mode & 0777, 0700u);
        EXPECT_EQ (st.st_uid, getuid());

        // devicesim finds the panel's simulated device by the same rule.
        PanelProcess devicesim;
        ASSERT_TRUE (devicesim.start ({ "connect", "KT4" }, env, PanelProcess::programFolder().getChildFile ("devicesim")));
        EXPECT_EQ (devicesim.waitForExit (10000), 0) << devicesim.output;
        EXPECT_TRUE (panel.waitFor ("handleMessage[3]", 1, 10000)) << panel.output;

        // A second start brings the hidden window back.
        ASSERT_TRUE (hide_panel_window (title));
        PanelProcess second;
        ASSERT_TRUE (second.start ({ "--from", "a second start" }, env, program.executable()));
        EXPECT_EQ (second.waitForExit (10000), 0) << second.output;
        EXPECT_TRUE (wait_for_visible_window (title, true));

        // Quitting takes its sockets and the simulated device's pipe folder with it.
        EXPECT_EQ (panel.interrupt(), 0) << panel.output;
        juce::StringArray left;
        for (auto& f : ours.findChildFiles (juce::File::findFilesAndDirectories, false))
            left.add (f.getFileName());
        EXPECT_EQ (left, juce::StringArray ("deskpanel-" + juce::String ((int) getuid()) + ".lock"));   // the lock file stays

        EXPECT_EQ (them.stop(), "connections 0, bytes 0");
    }
}

TEST (HostileNeighbours, ClientsThatTrickleHoldUpNobody)
{
    ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "ui" });
    program.root.getChildFile ("setting/set.ini").replaceWithText (settingsAsUsual);
    const auto env = panelEnvironment (program, false);
    const auto socket = simSocket (program);
    const auto runtime = juce::File (env["XDG_RUNTIME_DIR"]);
    const auto title = panelTitle (false);

    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));
    ASSERT_TRUE (wait_for_visible_window (title, true, 10000));

    // One client on each socket sends a byte a little more often than once a second, for
    // up to half a minute, and never ends its line.
    std::atomic<bool> done { false };
    std::atomic<int> connected { 0 };
    auto trickle = [&] (juce::String path)
    {
        auto fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        strcpy (addr.sun_path, path.toRawUTF8());
        if (connect (fd, (sockaddr*) &addr, sizeof (addr)) == 0)
            for (int i = 0; i < 33 && ! done; ++i)
            {
                if (send (fd, "x", 1, MSG_NOSIGNAL) != 1)
                    break;
                if (i == 0)
                    ++connected;
                juce::Thread::sleep (900);
            }
        close (fd);
    };
    std::thread simClient (trickle, socket);
    std::thread instanceClient (trickle, runtime.getChildFile ("deskpanel-" + juce::String ((int) getuid()) + ".sock").getFullPathName());
    for (int i = 0; i < 100 && connected < 2; ++i)
        juce::Thread::sleep (50);
    EXPECT_EQ (connected, 2);

    // Without a deadline each would wait for the trickler's half minute.
    const auto began = juce::Time::getMillisecondCounter();
    juce::String reply;
    EXPECT_EQ (run_devicesim (socket, "status", &reply), 0) << reply;
    EXPECT_TRUE (hide_panel_window (title));
    PanelProcess second;
    EXPECT_TRUE (second.start ({}, env, program.executable()));
    EXPECT_EQ (second.waitForExit (20000), 0);
    EXPECT_TRUE (wait_for_visible_window (title, true, 20000));
    EXPECT_LT (juce::Time::getMillisecondCounter() - began, 20000u);

    done = true;
    simClient.join();
    instanceClient.join();
    EXPECT_EQ (panel.interrupt(), 0);
}
TEST (HostileNeighbours, WhatAnAbruptlyEndedPanelLeftIsClearedAtTheNextStart)
{
    if (! simaudio::sound_server_reachable())
        GTEST_SKIP() << "no sound server reachable (tools/pulse-fixture.sh starts one)";

    ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "ui" });
    program.root.getChildFile ("setting/set.ini").replaceWithText (settingsAsUsual);
    const auto env = panelEnvironment (program, false);
    const auto runtime = juce::File (env["XDG_RUNTIME_DIR"]);
    auto pipeFolders = [&runtime]
    {
        juce::StringArray names;
        for (auto& f : runtime.findChildFiles (juce::File::findDirectories, false, "deskpanel-sim.*"))
            names.add (f.getFileName());
        return names;
    };

    // Ended abruptly while the device is plugged in (as SIGTERM ends it while JUCE has no
    // handler for it): its microphone's pipe folder stays.
    juce::StringArray leftBehind;
    {
        PanelProcess panel;
        ASSERT_TRUE (panel.start ({}, env, program.executable()));
        ASSERT_TRUE (wait_for_visible_window (panelTitle (false), true, 10000));
        EXPECT_EQ (run_devicesim (simSocket (program), "connect ZR7"), 0);
        EXPECT_TRUE (panel.waitFor ("handleMessage[3]", 1, 10000)) << panel.output;
        leftBehind = pipeFolders();
        ASSERT_EQ (leftBehind.size(), 1);
        panel.stop();
    }
    EXPECT_EQ (pipeFolders(), leftBehind);

    // The next start's device takes it away, and quitting takes its own.
    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));
    ASSERT_TRUE (wait_for_visible_window (panelTitle (false), true, 10000));
    EXPECT_EQ (run_devicesim (simSocket (program), "connect ZR7"), 0);
    EXPECT_TRUE (panel.waitFor ("handleMessage[3]", 1, 10000)) << panel.output;
    const auto now = pipeFolders();
    EXPECT_EQ (now.size(), 1);
    EXPECT_FALSE (now.contains (leftBehind[0]));
    EXPECT_EQ (panel.interrupt(), 0);
    EXPECT_TRUE (pipeFolders().isEmpty());
}
#endif
