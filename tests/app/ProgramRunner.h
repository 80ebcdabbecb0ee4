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
#include <stdexcept>
#include <string>
#include <vector>

// Runs the built program in a fresh folder of its own and reads back what it wrote: snapshots,
// the host log and the preference database. A run that fails or hangs fails the test that reads
// its outputs with a message, never with a crash: a program that does not end is stopped, and
// reading a missing, empty or broken output throws (GoogleTest reports it as this test's failure).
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

    // Longer than any run of the suite takes; exit code 124 when it had to be stopped.
    static constexpr int kRunLimitSeconds = 90;

    Outcome Run(const std::string& args, const std::string& env = "") const {
        const std::string errFile = P("stderr.txt");
        std::string cmd = env + " timeout -k 5 " + std::to_string(kRunLimitSeconds) + " " + std::string(PURSUIT_BINARY) +
                          " " + args + " 2>'" + errFile + "' >/dev/null";
        int status = std::system(cmd.c_str());
        Outcome r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile, std::ios::binary);
        r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    // The JSON lines of an output. Throws when the file is missing, a line is not JSON (a run cut
    // short), or there is no line and `mayBeEmpty` is false, so that no test goes on to read the
    // last snapshot of a run that wrote none.
    static std::vector<nlohmann::json> Lines(const std::string& path, bool mayBeEmpty = false) {
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path + " was not written (did the run fail?)");
        std::vector<nlohmann::json> out;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.empty()) continue;
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) throw std::runtime_error(path + ":" + std::to_string(number) + " is not a JSON line");
            out.push_back(std::move(j));
        }
        if (out.empty() && !mayBeEmpty) throw std::runtime_error(path + " has no lines (did the run fail?)");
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
