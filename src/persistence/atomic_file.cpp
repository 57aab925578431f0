/*
 * Replaces a file through a uniquely named temporary file beside the target, which is flushed and
 * renamed over it. Afterwards the folder is flushed too, so the rename itself reaches the disk.
 * WriteFileAtomically first resolves a symbolic link and checks the target's type and write
 * access, so those refusals come before any temporary file exists.
 */
#include "persistence/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace vemo {
namespace {

std::string FolderOf(const std::string& path) {
    // A bare name lives in the current folder, and a file at the root yields "/" rather than an
    // empty string.
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Writes everything, retrying short writes and interruptions.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes no bytes would loop forever, so it is reported as a full disk.
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // Best effort: the rename is done; some file systems refuse this.
    ::close(fd);
}

}  // namespace

int WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) return ENOENT;
    std::string target = path;
    struct stat old {};
    bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        char resolved[PATH_MAX];
        // The temporary is then made in the real file's folder, and the rename replaces the file
        // while the link stays.
        if (::realpath(path.c_str(), resolved) != nullptr) {
            target = resolved;
            exists = ::stat(target.c_str(), &old) == 0;
        } else {
            exists = false;  // A dangling link: the new file replaces the link itself.
        }
    }
    if (exists) {
        if (S_ISDIR(old.st_mode)) return EISDIR;
        if (!S_ISREG(old.st_mode)) return EINVAL;
        // A rename succeeds on a read-only file whenever the folder is writable, so the file's own
        // permission is checked here.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    }

    // The temporary is created with 0666 less the umask, like any new file; a replaced file
    // keeps its own permissions below.
    const std::string folder = FolderOf(target);
    const size_t slash = target.rfind('/');
    // Cut to 200 bytes, so the temporary's name stays bounded however long the target's name is.
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1, 200);
    const std::string prefix =
        (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + base +
        "." + std::to_string(::getpid()) + ".";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = prefix + std::to_string(attempt) + ".tmp";
        // O_EXCL refuses an existing name, so a leftover temporary is never reused; after 100
        // taken names the call gives up with EEXIST.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    int err = exists && ::fchmod(fd, old.st_mode & 07777) != 0 ? errno : 0;
    if (err == 0) err = WriteAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    // close can still report an error for the written data, so it counts as a failure.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return err;
    }
    SyncFolder(folder);
    return 0;
}

}  // namespace vemo
