#pragma once
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// A text output of one record per line: a file the program opens, or a stream a test lends.
// Every line is flushed, so a run that is killed still leaves whole lines behind.
class LineOutput {
public:
    explicit LineOutput(std::ostream& borrowed) : out_(&borrowed) {}
    // Creates or truncates `path`; null with `error` set when it cannot be written.
    static std::unique_ptr<LineOutput> OpenFile(const std::string& path, std::string& error);

    void WriteLine(std::string_view line);
    bool Failed() const { return failed_; }

private:
    LineOutput() = default;
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    bool failed_ = false;
};

}  // namespace app
