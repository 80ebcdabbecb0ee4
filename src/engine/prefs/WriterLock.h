#pragma once
#include <memory>
#include <string>

namespace engine {

// The one-writer lock of a preference database: an open-file-description lock on a sibling file,
// `<database>-lock` (named after the database's real path, so every name of the file shares it).
//
// Why a sibling and not the database itself: SQLite keeps POSIX record locks on the database file,
// and closing any descriptor of that file drops every record lock the process holds on it, so a
// descriptor of our own there would have to outlive every SQLite connection of the process, in
// tests and tools too. SQLite never opens the sibling. The lock is an open-file-description lock
// (F_OFD_SETLK): the kernel drops it when the process ends however it ends, it conflicts between
// two stores of one process as between two programs, and closing another descriptor of the file
// does not drop it. The file stays once made (removing it while another program opens it would
// let two take it), except when the store that made it then refuses the database.
// What a name cannot tell: a hard link to the database under another name has a lock file of
// its own, and a lock file removed by hand while a game runs lets a second one in.
class WriterLock {
public:
    // Takes the lock, making the file if absent. Null, with what is wrong in `error` (text for
    // after the database's name), when another program holds it or it cannot be taken.
    static std::unique_ptr<WriterLock> Take(const std::string& databasePath, std::string& error);
    // Whether a program holds the lock now, without making or taking anything: the text for
    // after the database's name when one does, empty when none does.
    static std::string Holder(const std::string& databasePath);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Removes the file when this lock made it; the lock goes with the file.
    void RemoveIfMade();

private:
    WriterLock(int fd, std::string path, bool made) : fd_(fd), path_(std::move(path)), made_(made) {}
    static std::string LockPath(const std::string& databasePath);

    int fd_ = -1;
    std::string path_;
    bool made_ = false;
};

}  // namespace engine
