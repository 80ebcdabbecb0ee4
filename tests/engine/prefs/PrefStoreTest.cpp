/*
 * Checks two promises of the preference stores: adding to an int stops at the limits of the type
 * instead of wrapping, and a scene commits its preferences within the frame that set them. The
 * first runs on the in-memory store. The second steps a scene over an SQLite store and reads the
 * file through a separate connection, which sees committed values but not pending ones.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(PrefStore, AddIntStopsAtTheLimitsOfAnInt) {
    struct Case {
        const char* name;
        bool stored;
        int start, delta, result;
    };
    const Case cases[] = {
        {"plain gain", true, 100, 40, 140},
        {"gain past the top", true, INT_MAX - 10, 40, INT_MAX},
        {"largest gain at the top", true, INT_MAX, INT_MAX, INT_MAX},
        {"spend past the bottom", true, INT_MIN + 1, -5, INT_MIN},
        {"absent key starts at the default", false, 7, 3, 10},
    };
    for (const Case& c : cases) {
        MemoryPrefStore store;
        if (c.stored) store.SetInt("CoinsNum", c.start);
        // A stored key is given the default 0, so using the default by mistake would give 40
        // instead of 140 in the first case. An absent key takes its start from the default: 7 + 3
        // = 10.
        EXPECT_EQ(store.AddInt("CoinsNum", c.delta, c.stored ? 0 : c.start), c.result) << c.name;
        EXPECT_EQ(store.GetInt("CoinsNum"), c.result) << c.name;
    }
}

// Gives "(absent)" when the file cannot be opened, the table is missing or there is no such row.
// The text is copied out before the statement is finalized, as SQLite's pointer dies with it.
std::string StoredValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "(absent)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

class FrameCounter : public Component {
public:
    int frames = 0;
    void OnUpdate() override { prefs().SetInt("frames", ++frames); }
};

// What a crash may lose is the frame in progress, no more: every value set during a frame is in
// the file when the frame ends, before its end-of-frame listeners (the snapshot) run.
TEST(PrefStore, AValueSetDuringAFrameIsInTheFileByTheEndOfThatFrame) {
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
    std::string dir = (fs::temp_directory_path() / "frame-commit-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/prefs.db";
    {
        std::string error;
        auto store = SqlitePrefStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        Scene scene;
        scene.SetPrefs(store.get());
        scene.CreateObject("counter")->AddComponent<FrameCounter>();
        std::vector<std::string> seenByListener;
        // Reading the file inside the listener pins down the order: a commit made after the
        // listeners would give "(absent)", "1", "2".
        scene.AddEndOfFrameListener([&] { seenByListener.push_back(StoredValue(path, "frames")); });
        for (int frame = 1; frame <= 3; ++frame) {
            scene.Step(1.0f / 60);
            EXPECT_EQ(StoredValue(path, "frames"), std::to_string(frame));
        }
        EXPECT_EQ(seenByListener, (std::vector<std::string>{"1", "2", "3"}));
        // The scene holds a plain pointer to the store, so it is detached before both go out of
        // scope.
        scene.SetPrefs(nullptr);
    }
    fs::remove_all(dir);
}

}  // namespace
