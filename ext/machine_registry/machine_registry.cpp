#include "machine_registry.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine_registry
{
    namespace
    {
        bool is_folder (const std::string& path)
        {
            struct stat st
            {
            };
            return lstat (path.c_str(), &st) == 0 && S_ISDIR (st.st_mode);
        }

        bool make_folders (const std::string& path)
        {
            if (path.empty() || is_folder (path))
                return ! path.empty();
            const auto slash = path.find_last_of ('/');
            if (slash != std::string::npos && slash > 0 && ! make_folders (path.substr (0, slash)))
                return false;
            return mkdir (path.c_str(), 0755) == 0 || (errno == EEXIST && is_folder (path));
        }

        std::vector<std::string> split_key (const std::string& keyPath)
        {
            std::vector<std::string> parts;
            std::string part;
            for (char c : keyPath + "\\")
            {
                if (c == '\\' || c == '/')
                {
                    if (! part.empty())
                        parts.push_back (part);
                    part.clear();
                }
                else
                {
                    part += c;
                }
            }
            return parts;
        }

        bool usable_name (const std::string& name)
        {
            return ! name.empty() && name != "." && name != ".." && name.size() <= 255 && name.find_first_of (std::string ("\t\n\r/\0", 5)) == std::string::npos;
        }

        bool usable_text (const std::string& text)
        {
            return text.find_first_of (std::string ("\t\n\r\0", 4)) == std::string::npos;
        }

        std::vector<std::string> folder_entries (const std::string& folder)
        {
            std::vector<std::string> names;
            if (auto* dir = opendir (folder.c_str()))
            {
                while (auto* entry = readdir (dir))
                {
                    const std::string name = entry->d_name;
                    if (name != "." && name != ".." && is_folder (folder + "/" + name))
                        names.push_back (name);
                }
                closedir (dir);
            }
            std::sort (names.begin(), names.end());
            return names;
        }

        std::string registry_folder()
        {
            return machine_root() + "/registry";
        }

        // The folder of an existing key (its stored spelling found ignoring case); empty if missing.
        std::string find_key (const std::string& keyPath)
        {
            auto folder = registry_folder();
            for (const auto& part : split_key (keyPath))
            {
                std::string found;
                for (const auto& name : folder_entries (folder))
                    if (strcasecmp (name.c_str(), part.c_str()) == 0)
                        found = name;
                if (found.empty())
                    return {};
                folder += "/" + found;
            }
            return is_folder (folder) ? folder : std::string();
        }

        std::string create_key (const std::string& keyPath)
        {
            auto folder = registry_folder();
            if (! make_folders (folder))
                return {};
            for (const auto& part : split_key (keyPath))
            {
                if (! usable_name (part))
                    return {};
                std::string found;
                for (const auto& name : folder_entries (folder))
                    if (strcasecmp (name.c_str(), part.c_str()) == 0)
                        found = name;
                if (found.empty())
                {
                    found = part;
                    if (mkdir ((folder + "/" + found).c_str(), 0755) != 0 && errno != EEXIST)
                        return {};
                }
                folder += "/" + found;
            }
            return folder;
        }

        using Values = std::vector<std::pair<std::string, std::string>>;

        Values read_values (const std::string& keyFolder)
        {
            Values values;
            std::ifstream in (keyFolder + "/values");
            std::string line;
            while (std::getline (in, line))
            {
                const auto tab = line.find ('\t');
                if (tab != std::string::npos)
                    values.emplace_back (line.substr (0, tab), line.substr (tab + 1));
            }
            return values;
        }

        bool write_values (const std::string& keyFolder, const Values& values)
        {
            std::random_device random;
            const auto temporary = keyFolder + "/.values." + std::to_string (getpid()) + "." + std::to_string (random());
            {
                std::ofstream out (temporary, std::ios::trunc);
                for (const auto& [name, value] : values)
                    out << name << '\t' << value << '\n';
                out.flush();
                if (! out)
                {
                    std::remove (temporary.c_str());
                    return false;
                }
            }
            if (std::rename (temporary.c_str(), (keyFolder + "/values").c_str()) != 0)
            {
                std::remove (temporary.c_str());
                return false;
            }
            return true;
        }

        bool remove_tree (const std::string& path)
        {
            if (auto* dir = opendir (path.c_str()))
            {
                while (auto* entry = readdir (dir))
                {
                    const std::string name = entry->d_name;
                    if (name == "." || name == "..")
                        continue;
                    const auto child = path + "/" + name;
                    if (is_folder (child))
                        remove_tree (child);
                    else
                        unlink (child.c_str());
                }
                closedir (dir);
            }
            return rmdir (path.c_str()) == 0 || errno == ENOENT;
        }
    }

    std::string machine_root()
    {
        std::string root;
        if (const char* chosen = std::getenv ("DESKPANEL_MACHINE_ROOT"); chosen != nullptr && *chosen != 0)
            root = chosen;
        else if (const char* data = std::getenv ("XDG_DATA_HOME"); data != nullptr && *data == '/')
            root = std::string (data) + "/deskpanel-machine";
        else if (const char* home = std::getenv ("HOME"); home != nullptr && *home == '/')
            root = std::string (home) + "/.local/share/deskpanel-machine";
        else
            root = "/tmp/deskpanel-machine-" + std::to_string (getuid());
        make_folders (root);
        return root;
    }

    std::vector<std::string> subkeys (const std::string& keyPath)
    {
        const auto folder = find_key (keyPath);
        return folder.empty() ? std::vector<std::string>() : folder_entries (folder);
    }

    bool key_exists (const std::string& keyPath)
    {
        return ! find_key (keyPath).empty();
    }

    bool get_string (const std::string& keyPath, const std::string& valueName, std::string& value)
    {
        const auto folder = find_key (keyPath);
        if (folder.empty())
            return false;
        for (const auto& [name, stored] : read_values (folder))
        {
            if (strcasecmp (name.c_str(), valueName.c_str()) == 0)
            {
                value = stored;
                return true;
            }
        }
        return false;
    }

    bool set_string (const std::string& keyPath, const std::string& valueName, const std::string& value)
    {
        if (! usable_text (valueName) || ! usable_text (value))
            return false;
        const auto folder = create_key (keyPath);
        if (folder.empty())
            return false;
        auto values = read_values (folder);
        auto existing = std::find_if (values.begin(), values.end(),
                                      [&] (const auto& v)
                                      { return strcasecmp (v.first.c_str(), valueName.c_str()) == 0; });
        if (existing != values.end())
            existing->second = value;
        else
            values.emplace_back (valueName, value);
        return write_values (folder, values);
    }

    bool delete_tree (const std::string& keyPath)
    {
        const auto folder = find_key (keyPath);
        return folder.empty() || remove_tree (folder);
    }
}
