#include "app/PathChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/Printable.h"

namespace app {

namespace fs = std::filesystem;

namespace {

std::string Reason() { return std::strerror(errno); }

// The file a path names once every symbolic link is followed, also a link whose target does not
// exist yet (writing through it would create the target). Absolute and normal.
fs::path Resolve(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec).lexically_normal();
    for (int hops = 0; hops < 40; ++hops) {
        // The folders above are resolved by weakly_canonical; the last name may be a dangling link.
        fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
        if (ec) parent = p.parent_path();
        p = parent / p.filename();
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.lexically_normal();
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p;
        p = (target.is_absolute() ? target : parent / target).lexically_normal();
    }
    return p;  // a loop of links: opening it fails later with its own reason
}

struct Identity {
    fs::path resolved;
    std::optional<std::pair<dev_t, ino_t>> inode;  // when the file exists
    bool characterDevice = false;
};

Identity IdentityOf(const std::string& path) {
    Identity id{Resolve(path), std::nullopt, false};
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        id.inode = std::make_pair(st.st_dev, st.st_ino);
        id.characterDevice = S_ISCHR(st.st_mode);
    }
    return id;
}

bool Same(const Identity& a, const Identity& b) {
    if (a.inode && b.inode) return *a.inode == *b.inode;
    return a.resolved == b.resolved;
}

}  // namespace

bool CheckPrefsFile(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (ec) {
        error = "cannot examine it (" + ec.message() + ")";
        return false;
    }
    if (st.type() != fs::file_type::regular) {
        error = "not a preference database (not a regular file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read it (" + Reason() + ")";
        return false;
    }
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    if (in.gcount() == 0) return true;  // an empty file is a new database to SQLite
    if (in.gcount() != 16 || std::memcmp(head.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a preference database (not an SQLite file)";
        return false;
    }
    return true;
}

std::string FindSameFile(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Identity> ids;
    for (const auto& f : files) ids.push_back(f.second.empty() ? Identity{} : IdentityOf(f.second));
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (files[i].second.empty() || files[j].second.empty()) continue;
            if (ids[i].characterDevice && ids[j].characterDevice) continue;
            if (Same(ids[i], ids[j]))
                return files[i].first + " and " + files[j].first + " name the same file " + Printable(files[j].second);
        }
    // SQLite keeps its log and journal beside the database (and the store its lock), by the name it
    // opened and by the name its links resolve to: an output there would wipe committed progress.
    if (!files.empty() && !files[0].second.empty()) {
        const std::string& db = files[0].second;
        for (const char* suffix : {"-wal", "-shm", "-journal", "-lock"})
            for (const std::string& base : {db, ids[0].resolved.string()}) {
                const Identity part = IdentityOf(base + suffix);
                for (std::size_t j = 1; j < files.size(); ++j)
                    if (!files[j].second.empty() && !ids[j].characterDevice && Same(part, ids[j]))
                        return files[0].first + " and " + files[j].first + " name the same file " +
                               Printable(files[j].second) + " (the database's " + (suffix + 1) + " file)";
            }
    }
    return {};
}

bool CheckOutput(const std::string& path, std::string& error, std::unique_ptr<LineOutput>& fifo) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = "is a directory";
            return false;
        }
        if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
            error = "not a regular file";
            return false;
        }
        // A FIFO is opened once, here, and kept: closing it again would tell its reader the end
        // of the file, and the reader would be gone before the real open. Truncating one changes
        // nothing, and one that nothing reads says so at once instead of blocking the start.
        if (S_ISFIFO(st.st_mode)) {
            fifo = LineOutput::OpenFile(path, error);
            return fifo != nullptr;
        }
        // Opened for writing without truncating or waiting: nothing changes yet.
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = "cannot write it (" + Reason() + ")";
            return false;
        }
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) {
        error = "cannot write it (" + Reason() + ")";
        return false;
    }
    // A new file, perhaps through a link to a name not made yet: its folder must take it.
    fs::path folder = Resolve(path).parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "its folder " + Printable(folder.string()) + " does not exist";
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "its folder " + Printable(folder.string()) + " cannot be written (" + Reason() + ")";
        return false;
    }
    return true;
}

}  // namespace app
