#pragma once
#include <string>

namespace engine {

// The log ("-wal") and its index ("-shm") that SQLite keeps beside a database in WAL mode.
//
// Why: merely reading a WAL database, even through a read-only connection, creates both files
// when they are absent, and a read-only connection cannot remove them when it closes. A file we
// refuse must be left as we found it, so the store notes which of the two existed before it
// looked, and removes the ones it created once its connections are closed.
//
// Removal never takes files another program uses: it happens only while no other connection has
// the database open (checked with the lock every open SQLite connection in WAL mode holds on the
// database file, taken here as SQLite takes it when the last connection closes), and never
// removes a log that holds anything. Closing a descriptor of the database file drops every record
// lock this process holds on it, so call it only when the process has no other connection to
// the file.
class WalSideFiles {
public:
    explicit WalSideFiles(const std::string& databasePath);

    // Removes the side files that did not exist at construction, where that is safe (above).
    void RemoveCreated() const;

private:
    std::string path_;
    bool hadLog_ = false;
    bool hadIndex_ = false;
};

}  // namespace engine
