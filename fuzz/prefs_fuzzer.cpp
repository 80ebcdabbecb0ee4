// The preference store's open and validation on any file: the bytes are written to a file, which
// the store either rejects with one line, leaving it as it was with nothing beside it, or opens,
// reads and writes.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzChecks.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

// A folder of this process's own, removed when the run ends.
struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pursuit-fuzz-prefs-" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const TempFolder folder;
    return folder.path;
}

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SQLite's full check of a file, on a copy so that the file under test stays as it was.
bool Sound(const std::string& bytes) {
    const std::filesystem::path copy = Folder() / "copy.db";
    std::filesystem::remove(copy);
    std::ofstream(copy, std::ios::binary) << bytes;
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(copy.string() + suffix);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path db = Folder() / "prefs.db";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(db.string() + suffix);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(db, std::ios::binary) << bytes;

    std::string error;
    bool committed = false;
    {
        auto store = engine::SqlitePrefStore::Open(db.string(), error);
        if (!store) {
            FUZZ_CHECK(IsOneLine(error));
            FUZZ_CHECK(Read(db) == bytes);
            for (const char* suffix : {"-wal", "-shm", "-journal"})
                FUZZ_CHECK(!std::filesystem::exists(db.string() + suffix));
            return 0;
        }
        // What was read back is served, and what is set is kept, committed or not: a file the
        // store accepted but cannot write to (a damaged page that the open's check missed, a
        // table that refuses only some values) makes the commit fail, and the values wait.
        store->GetInt("CoinsNum", 0);
        store->GetString("OperateMode", "");
        store->SetInt("CoinsNum", 7);
        store->SetString("fuzz", "value");
        committed = store->Commit();
        FUZZ_CHECK(store->GetString("fuzz") == "value");
        FUZZ_CHECK(store->GetInt("CoinsNum") == 7);
    }
    // What the store wrote, it opens again and reads back, when the file was sound to begin with.
    // (A damaged index that the open's cheaper check misses sends a write to another key.)
    if (!committed || !Sound(bytes)) return 0;
    auto again = engine::SqlitePrefStore::Open(db.string(), error);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(again->GetString("fuzz") == "value");
    FUZZ_CHECK(again->GetInt("CoinsNum") == 7);
    return 0;
}
