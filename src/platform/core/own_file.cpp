#include "platform/core/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace reef {

int OpenOwnFile(const std::string& path, int flags, int mode) {
    flags |= O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), flags, mode);
    if (fd >= 0 || errno != ELOOP || !(flags & O_CREAT)) return fd;
    // ELOOP with O_NOFOLLOW: the last part of the path is a link.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        return -1;
    }
    if (unlink(path.c_str()) != 0) return -1;
    return open(path.c_str(), flags | O_EXCL, mode);
}

}  // namespace reef
