/*
 * Writes lines to a descriptor it owns or to a borrowed stream, fd_ deciding which, and drops
 * further lines after the first failure.
 */
#include "app/LineOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace app {

std::unique_ptr<LineOutput> LineOutput::OpenFile(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = "is a directory";
        return nullptr;
    }
    // With O_NONBLOCK, opening a FIFO that has no reader fails with ENXIO instead of waiting.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno == ENXIO ? "a FIFO that nothing reads" : std::string("cannot write it (") + std::strerror(errno) + ")";
        return nullptr;
    }
    // Non-blocking only for the open: a reader that is slow must not lose lines.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::unique_ptr<LineOutput> o(new LineOutput());
    o->fd_ = fd;
    return o;
}

LineOutput::~LineOutput() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineOutput::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes: if 60 of 100 go out, the other 40 follow in the
        // next round.
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void LineOutput::WriteLine(std::string_view line) {
    if (failed_) return;
    if (fd_ >= 0) {
        // Joined with its newline first, so that a line normally leaves in one write and a kill
        // cannot fall between the two.
        std::string record(line);
        record += '\n';
        if (!WriteAll(record)) failed_ = true;
        return;
    }
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    out_->put('\n');
    out_->flush();
    if (!*out_) failed_ = true;
}

}  // namespace app
