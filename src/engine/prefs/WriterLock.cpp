#include "engine/prefs/WriterLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Printable.h"

namespace engine {

namespace {

constexpr const char* kInUse = "is in use by another program (one game at a time per database)";

struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

bool SameFile(int fd, const std::string& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

std::string WriterLock::LockPath(const std::string& databasePath) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(databasePath, ec);
    return (ec ? databasePath : real.string()) + "-lock";
}

std::unique_ptr<WriterLock> WriterLock::Take(const std::string& databasePath, std::string& error) {
#ifdef __EMSCRIPTEN__
    // A page's files are its own memory: no other program sees them, and the page lets one tab
    // at a time run the game on the browser's copy. There is nothing to lock.
    static_cast<void>(error);
    return std::unique_ptr<WriterLock>(new WriterLock(-1, LockPath(databasePath), false));
#endif
    const std::string path = LockPath(databasePath);
    // A holder that made the file and then removed it (it refused the database) may do so between
    // our open and our lock: a lock on a file no longer at its name is taken again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        bool made = false;
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            made = fd >= 0;
            if (fd < 0 && errno == EEXIST) continue;
        }
        if (fd < 0) {
            error = "cannot be locked (" + Printable(path) + ": " + std::strerror(errno) + ")";
            return nullptr;
        }
        struct flock lock = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int why = errno;
            ::close(fd);
            error = why == EAGAIN || why == EACCES ? std::string(kInUse)
                                                   : "cannot be locked (" + Printable(path) + ": " + std::strerror(why) + ")";
            return nullptr;
        }
        if (SameFile(fd, path)) return std::unique_ptr<WriterLock>(new WriterLock(fd, path, made));
        ::close(fd);
    }
    error = "cannot be locked (" + Printable(path) + " keeps changing)";
    return nullptr;
}

std::string WriterLock::Holder(const std::string& databasePath) {
    const std::string path = LockPath(databasePath);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    struct flock lock = WholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held ? kInUse : std::string();
}

void WriterLock::RemoveIfMade() {
    if (made_ && SameFile(fd_, path_)) ::unlink(path_.c_str());
    made_ = false;
}

WriterLock::~WriterLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
