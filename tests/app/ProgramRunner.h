#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Runs the built program in a fresh folder of its own and reads back what it wrote: snapshots,
// the host log and the preference database.
class ProgramRun : public ::testing::Test {
protected:
    struct Outcome {
        int code = -1;
        std::string err;
    };

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pursuit-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    Outcome Run(const std::string& args, const std::string& env = "") const {
        const std::string errFile = P("stderr.txt");
        std::string cmd = env + " " + std::string(PURSUIT_BINARY) + " " + args + " 2>'" + errFile + "' >/dev/null";
        int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile, std::ios::binary);
        r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    static std::vector<nlohmann::json> Lines(const std::string& path) {
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // The stored value of a key as text, or "" when the key is absent.
    std::string PrefValue(const std::string& key) const {
        sqlite3* h = nullptr;
        std::string out;
        if (sqlite3_open_v2(P("prefs.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        return out;
    }

    std::filesystem::path dir;
};
