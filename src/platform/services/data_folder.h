// Where the game keeps its per-user data (the settings database).
#pragma once

#include <memory>
#include <string>

#include "platform/services/settings_backend.h"

namespace reef {

// $XDG_DATA_HOME/NAME when that is an absolute path, else ~/.local/share/NAME; NAME is the
// application's folder name, "fishmerge" unless set. In the browser: kBrowserDataFolder.
std::string DefaultDataFolder();
// The browser build's data folder: the page mounts its IndexedDB-backed file system there
// before the game starts (tools/web/pre.js).
inline constexpr const char* kBrowserDataFolder = "/data";
// Makes what was written to the data folder durable where the file system alone does not:
// in the browser it copies the folder to IndexedDB (without waiting for it); elsewhere the
// files are already on disk and it does nothing.
void PersistDataFolder();
// Whether those copies reach durable storage. In the browser: Failing while the page's
// storage refuses them (refused, full; the next PersistDataFolder tries again), Volatile
// when the page has no storage, or could not read it at the start (nothing is kept, and
// nothing stored is written over). Always Ok elsewhere.
StoreState DataFolderPersistState();
// The folder in use: the one set with SetDataFolder (the --data-dir option), else the default.
std::string DataFolder();
// Overrides the data folder; an empty path returns to the default.
void SetDataFolder(const std::string& path);

// An OS lock on a data folder (flock on "<folder>/NAME.lock", NAME the application's folder
// name), held while the object lives: a second copy of the game on the same folder cannot
// take it. The system drops the lock with the process, so a crash never leaves a stale one
// behind. The browser has no file locks: there the lock is always taken.
class DataFolderLock {
  public:
    enum class Result { Taken, HeldElsewhere, Unavailable };
    // Takes the lock on folder; the object is null unless the result is Taken. Unavailable:
    // the lock file cannot be made (a read-only folder), which the store reports itself.
    static std::unique_ptr<DataFolderLock> Take(const std::string& folder, Result& result, std::string& why);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};
// Names the application's folder (a plain name; anything with a "/" is ignored).
void SetAppFolderName(const std::string& name);
// The application's folder name; it also names the lock and the log in the data folder.
const std::string& AppFolderName();

}  // namespace reef
