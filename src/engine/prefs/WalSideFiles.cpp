#include "engine/prefs/WalSideFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

namespace {

// SQLite's lock bytes in the database file (its unix VFS): every connection that has read the
// database in WAL mode keeps a read lock on the "shared" range until it closes.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

bool Exists(const std::string& path, off_t* size = nullptr) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (size) *size = S_ISREG(st.st_mode) ? st.st_size : -1;
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

WalSideFiles::WalSideFiles(const std::string& databasePath) {
    // SQLite names the side files after the database's real path, links resolved.
    std::error_code ec;
    std::filesystem::path real = std::filesystem::weakly_canonical(databasePath, ec);
    path_ = ec ? databasePath : real.string();
    hadLog_ = Exists(path_ + "-wal");
    hadIndex_ = Exists(path_ + "-shm");
}

void WalSideFiles::RemoveCreated() const {
    const std::string log = path_ + "-wal";
    const std::string index = path_ + "-shm";
    off_t logSize = 0;
    const bool removeLog = !hadLog_ && Exists(log, &logSize) && logSize == 0;
    const bool removeIndex = !hadIndex_ && Exists(index);
    if (!removeLog && !removeIndex) return;

    // Held while the files go, so that no program can start using them in between: one that
    // opens the database meanwhile waits for the lock and then makes fresh ones.
    Fd db(::open(path_.c_str(), O_RDWR | O_CLOEXEC));
    if (db.get() < 0) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSharedFirst;
    lock.l_len = kSharedSize;
    // An open-file lock conflicts with the record locks SQLite takes, also within this process,
    // and is released with this descriptor only.
    if (::fcntl(db.get(), F_OFD_SETLK, &lock) != 0) return;
    if (removeLog) ::unlink(log.c_str());
    if (removeIndex) ::unlink(index.c_str());
}

}  // namespace engine
