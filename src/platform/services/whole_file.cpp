/*
 * Puts new contents in place of a file through a synced temporary and a rename, and reads regular
 * files under a byte limit. The writer closes its descriptor before the rename and ends by syncing
 * the folder through SyncPath and FolderOf. Failures come back in the return value, with the path
 * and reason in `why`; a missing file to read leaves `why` empty.
 */
#include "platform/services/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace reef {

bool SyncPath(const std::string& path, int flags) {
    int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::string FolderOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

bool WriteWholeFile(const std::string& path, std::string_view text, std::string& why) {
    std::string temp = path + ".tmp";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = fmt::format("{}: {}", temp, std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        // An interrupted write is retried; a partial one moves `done` on and the loop writes the
        // rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size();
    int err = ok ? 0 : errno;
    if (ok && fsync(fd) != 0) ok = false, err = errno;
    if (close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        // EIO stands in when a write stopped short and errno held nothing.
        why = fmt::format("{}: {}", path, std::strerror(err ? err : EIO));
        unlink(temp.c_str());
        return false;
    }
    // The rename has already happened here, so false from this step means the new contents are in
    // place but may not survive a power loss.
    if (!SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY)) {
        why = fmt::format("{}: the folder could not be synced ({})", path, std::strerror(errno));
        return false;
    }
    return true;
}

ReadResult ReadSmallFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why) {
    text.clear();
    why.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = fmt::format("{}: {}", path, std::strerror(errno));
        return ReadResult::Failed;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        why = fmt::format("{}: not a regular file", path);
        return ReadResult::Failed;
    }
    char buf[65536];
    ssize_t n;
    // Zero ends the loop at the end of the file, and EINTR reads again.
    while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n < 0) continue;
        text.append(buf, static_cast<size_t>(n));
        // The limit is checked on bytes actually read, not on st_size, so a file growing meanwhile
        // is still caught. Exactly maxBytes is accepted.
        if (text.size() > maxBytes) {
            close(fd);
            text.clear();
            why = fmt::format("{}: larger than {} bytes", path, maxBytes);
            return ReadResult::TooLarge;
        }
    }
    int err = n < 0 ? errno : 0;
    close(fd);
    if (err) {
        text.clear();
        why = fmt::format("{}: {}", path, std::strerror(err));
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

}  // namespace reef
