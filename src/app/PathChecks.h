#pragma once
#include <string>
#include <utility>
#include <vector>

namespace app {

// Checks made on the program's files before anything is opened for writing.

// The preference file may be absent (it is created) or empty; otherwise it must be an SQLite
// database. False with `error` (no option name) when it is not.
bool CheckPrefsFile(const std::string& path, std::string& error);

// Two options that name the same file (an output would overwrite an input or another output).
// Pairs are (option, path); empty paths are skipped. Returns "--a and --b name the same file ..."
// or an empty text.
std::string FindSameFile(const std::vector<std::pair<std::string, std::string>>& files);

// The folder that would hold a new file `path` exists and can be written.
bool CheckFolderWritable(const std::string& path, std::string& error);

}  // namespace app
