#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// A text output of one record per line: a file the program opens, or a stream a test lends.
// Every line is written through at once, so a run that is killed still leaves whole lines behind.
// A write that fails (a full disk, a reader that went away, a file-size limit) fails the output
// for good, with the reason kept for the one line that reports it.
class LineOutput {
public:
    explicit LineOutput(std::ostream& borrowed) : out_(&borrowed) {}
    // Creates or truncates `path` (a FIFO must have a reader: the open never waits for one);
    // null with `error` set when it cannot be written.
    static std::unique_ptr<LineOutput> OpenFile(const std::string& path, std::string& error);
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    void WriteLine(std::string_view line);
    // Bytes as they are, such as a whole PNG file; false once the output has failed.
    bool Write(std::string_view bytes);
    bool Failed() const { return failed_; }
    // Why it failed, such as "its reader went away"; empty while it has not.
    const std::string& failure() const { return failure_; }

private:
    LineOutput() = default;
    bool WriteAll(std::string_view bytes);
    void Fail(std::string reason);

    int fd_ = -1;
    std::ostream* out_ = nullptr;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace app
