#include "platform/services/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/own_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// An account without an absolute home path ends at ".", the current directory.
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
#ifdef __EMSCRIPTEN__
    return kBrowserDataFolder;
#endif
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

const std::string& AppFolderName() { return Name(); }

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::string& folder, Result& result,
                                                     std::string& why) {
#ifdef __EMSCRIPTEN__
    (void)folder;
    (void)why;
    result = Result::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
#endif
    std::string path = folder + "/" + Name() + ".lock";
    int fd = OpenOwnFile(path, O_RDWR | O_CREAT);
    if (fd < 0) fd = OpenOwnFile(path, O_RDONLY);
    if (fd < 0) {
        result = Result::Unavailable;
        why = path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        close(fd);
        result = err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
        why = path + ": " + std::strerror(err);
        return nullptr;
    }
    result = Result::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor drops the lock and leaves the file in place; -1 is the browser's
    // lock, which has nothing to close.
    if (fd_ >= 0) close(fd_);
}

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
    // tools/web/pre.js: copies the mounted folder to IndexedDB, one copy at a time.
    EM_ASM({
        if (Module.fmPersist) Module.fmPersist();
    });
#endif
}

StoreState DataFolderPersistState() {
#ifdef __EMSCRIPTEN__
    // tools/web/pre.js: 0 the copies arrive, 1 they fail for now, 2 the page has no storage.
    switch (EM_ASM_INT({ return Module.fmStorageState ? Module.fmStorageState() : 0; })) {
        case 1: return StoreState::Failing;
        case 2: return StoreState::Volatile;
        default: return StoreState::Ok;
    }
#endif
    return StoreState::Ok;
}

}  // namespace reef
