#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// A text output of one record per line: a file the program opens, or a stream a test lends.
// Every line is written through at once, so a run that is killed still leaves whole lines behind.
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
    bool Failed() const { return failed_; }

private:
    LineOutput() = default;
    bool WriteAll(std::string_view bytes);

    int fd_ = -1;
    std::ostream* out_ = nullptr;
    bool failed_ = false;
};

}  // namespace app
