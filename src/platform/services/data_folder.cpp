#include "platform/services/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace reef {
namespace {

std::string& Override() {
    static std::string path;
    return path;
}

std::string& Name() {
    static std::string name = "fishmerge";
    return name;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable HOME (a service account, a sandbox): ask the password database.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return ".";
}

}  // namespace

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + Name();
    return HomeFolder() + "/.local/share/" + Name();
}

std::string DataFolder() { return Override().empty() ? DefaultDataFolder() : Override(); }

void SetDataFolder(const std::string& path) { Override() = path; }

void SetAppFolderName(const std::string& name) {
    // A plain folder name only: no separators, no "." or "..".
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return;
    Name() = name;
}

}  // namespace reef
