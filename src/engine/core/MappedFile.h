#pragma once
#include <cstddef>
#include <string>

namespace engine {

// A whole file mapped read-only. Pages are read in as they are touched and stay the page
// cache's, so a large font or data file costs the process only what it reads.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False, with the reason in `error`, when the file cannot be opened or is empty.
    bool Open(const std::string& path, std::string& error);
    void Close();

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool isOpen() const { return data_ != nullptr; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
