#include "app/LineOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "app/QuitSignals.h"

namespace app {

std::unique_ptr<LineOutput> LineOutput::OpenFile(const std::string& path, std::string& error) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error = "is a directory";
        return nullptr;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A device with nothing behind it (a terminal we do not have) says ENXIO as well.
        error = errno == ENXIO && exists && S_ISFIFO(st.st_mode) ? "a FIFO that nothing reads"
                                                                 : std::string("cannot write it (") + std::strerror(errno) + ")";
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

namespace {

// Once a quit was asked for, a reader that does not take the line within this long has stopped
// reading: the quit does not wait for it.
constexpr int kQuitWriteWaitMs = 1000;

std::string WriteFailure(int error) {
    switch (error) {
        case EPIPE: return "its reader went away";
        case EFBIG: return "the file-size limit was reached";
        default: return std::strerror(error);
    }
}

}  // namespace

void LineOutput::Fail(std::string reason) {
    failed_ = true;
    failure_ = std::move(reason);
}

bool LineOutput::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        if (QuitSignals::Received()) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, kQuitWriteWaitMs) <= 0 || !(p.revents & (POLLOUT | POLLERR | POLLHUP))) {
                Fail("its reader stopped reading");
                return false;
            }
        }
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(WriteFailure(errno));
            return false;
        }
        if (n == 0) {
            Fail("nothing could be written");
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool LineOutput::Write(std::string_view bytes) {
    if (failed_) return false;
    if (fd_ >= 0) return WriteAll(bytes);
    out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_->flush();
    if (!*out_) Fail("the stream failed");
    return !failed_;
}

void LineOutput::WriteLine(std::string_view line) {
    if (failed_) return;
    std::string record(line);
    record += '\n';
    Write(record);
}

}  // namespace app
