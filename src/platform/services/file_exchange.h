// Handing a file to the player and taking one from them, so what the game keeps can leave
// the machine and come back (a save carried between the browser and the desktop).
//
// The desktop has no file dialog: files go to, and are taken from, one exchange folder the
// player can find (their downloads or documents folder). The browser offers a download and
// a file picker instead. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace reef {

struct PickedFile {
    enum class Status { Read, NotFound, Unreadable };
    Status status = Status::NotFound;
    std::string text;    // the file's content when Read
    std::string source;  // where it came from: a path, or the picked file's name
    std::string why;     // what went wrong when Unreadable
};

class FileExchange {
  public:
    // Larger files are refused unread: nothing the game hands out comes near it.
    static constexpr size_t kMaxBytes = 1 << 20;
    // Names a file to take instead of the newest in the folder (automation, scripts).
    static constexpr const char* kPickEnv = "FISHMERGE_IMPORT";

    // The desktop's exchange folder: XDG_DOWNLOAD_DIR, else XDG_DOCUMENTS_DIR (from the
    // environment or the user-dirs.dirs file; created when missing), else ~/Downloads or
    // ~/Documents when they exist, else the data folder.
    static std::string Folder();
    // Desktop: writes text whole as Folder()/name and sets where to its path. Browser: offers
    // it as a download named name (where = name). False, with why, when it could not be done.
    static bool Offer(const std::string& name, std::string_view text, std::string& where, std::string& why);

    using PickHandler = std::function<void(const PickedFile&)>;
    // Desktop: takes the file named by $FISHMERGE_IMPORT, else the newest file in Folder()
    // whose name starts with prefix and ends with suffix, and calls onPicked at once. Browser:
    // opens the file picker; onPicked runs in a later frame once the player chose a file,
    // never when they cancelled.
    static void Pick(std::string_view prefix, std::string_view suffix, PickHandler onPicked);
    // The browser page's answer to Pick: queued for the next frame.
    static void Deliver(PickedFile file);
    // Runs a delivered answer (each frame of the running engine does this).
    static void RunDelivered();
};

}  // namespace reef
