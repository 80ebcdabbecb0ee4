#include "app/LineOutput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

std::unique_ptr<LineOutput> LineOutput::OpenFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a directory";
        return nullptr;
    }
    std::unique_ptr<LineOutput> o(new LineOutput());
    o->file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!o->file_) {
        error = std::string("cannot write it (") + std::strerror(errno) + ")";
        return nullptr;
    }
    o->out_ = &o->file_;
    return o;
}

void LineOutput::WriteLine(std::string_view line) {
    if (failed_) return;
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    out_->put('\n');
    out_->flush();
    if (!*out_) failed_ = true;
}

}  // namespace app
