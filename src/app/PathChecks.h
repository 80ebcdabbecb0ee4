#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LineOutput.h"

namespace app {

// Checks made on the program's files before anything is opened for writing. Errors name no
// option; the caller adds it.

// The preference file may be absent (it is created) or empty; otherwise it must be an SQLite
// database. False with `error` when it is not.
bool CheckPrefsFile(const std::string& path, std::string& error);

// Options that name one file under any names (the same name, links, symbolic links, also links
// to a file not yet made), so that an output would overwrite an input, another output or the
// preference database; the database's own log and journal files count as the database. Pairs are
// (option, path), the first being the database; empty paths are skipped. Two names of one
// character device (such as /dev/null) may be given to several outputs. Returns one line
// "--a and --b name the same file ..." or an empty text.
std::string FindSameFile(const std::vector<std::pair<std::string, std::string>>& files);

// An output can be written without waiting and without changing anything yet: an existing regular
// file or character device we may write, a FIFO that something reads, or a new file in a folder
// we may write. False with `error` otherwise. A FIFO comes back open in `fifo`, to be written
// through that one descriptor.
bool CheckOutput(const std::string& path, std::string& error, std::unique_ptr<LineOutput>& fifo);

}  // namespace app
