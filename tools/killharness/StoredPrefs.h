#pragma once
#include <map>
#include <string>

namespace killharness {

// What a preference database holds, read as another program would: SQLite's full integrity
// check and every row of the prefs table ("int:5", "text:OneHand").
struct StoredPrefs {
    bool readable = false;
    std::string integrity;  // "ok" for a sound file, else SQLite's first complaint or the open error
    std::map<std::string, std::string> rows;

    static StoredPrefs Read(const std::string& path);

    // The stored number of `key`, or `absent` when there is none.
    long long Number(const std::string& key, long long absent = 0) const;
};

}  // namespace killharness
