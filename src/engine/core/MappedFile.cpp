/*
 * Owns one read-only mapping of a file. Moving hands over pointer and size and leaves the source
 * closed, so a mapping is released by one object only.
 */
#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

bool MappedFile::Open(const std::string& path, std::string& error) {
    // Any earlier mapping goes first, so a failed Open leaves the object closed rather than on the
    // old file.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // mmap refuses a length of zero, so this gives a clearer reason than its error code would.
    if (st.st_size <= 0) {
        error = path + ": empty file";
        ::close(fd);
        return false;
    }
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved because close may overwrite errno before the message is built.
    const int mapErrno = errno;
    ::close(fd);  // the mapping keeps the file
    if (p == MAP_FAILED) {
        error = path + ": " + std::strerror(mapErrno);
        return false;
    }
    data_ = p;
    size_ = static_cast<std::size_t>(st.st_size);
    return true;
}

void MappedFile::Close() {
    // Clearing both fields afterwards makes a second Close, or the destructor after it, do
    // nothing.
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace engine
