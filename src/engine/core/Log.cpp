/*
 * Sends each message to the innermost live LogCapture or, when there is none, to stderr. Captures
 * form a stack linked through previous_, so they have to be destroyed in the reverse order of
 * their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

LogLevel Log::threshold = LogLevel::Warning;

namespace {
LogCapture* activeCapture = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Comes before the threshold test, so a capture records Debug messages even while the
    // threshold is Warning.
    if (activeCapture) {
        activeCapture->entries_.push_back({level, std::string(text)});
        return;
    }
    if (level < threshold) return;
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "pursuit: %s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() : previous_(activeCapture) { activeCapture = this; }
LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
