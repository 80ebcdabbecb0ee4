// The save after the last frame waits a short while for another program's write to the
// preference database, where the frames never wait.
#include <chrono>
#include <thread>

#include "ProgramRunner.h"
#include "SpawnedProgram.h"
#include "SqliteWriteLock.h"

namespace {

constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";

using FinalSave = ProgramRun;

TEST_F(FinalSave, WaitsForALockThatAnotherProgramLetsGoOfWithinHalfASecond) {
    const std::string args = "--headless --seconds 2 --prefs " + P("prefs.db") + " --script " + P("script.jsonl") +
                             " --dump " + P("dump.jsonl") + " --dump-every 1 --now ";
    Write(P("script.jsonl"), kCollectBonus);
    ASSERT_EQ(Run(args + "2026-12-23T10:00:00").code, 0);  // yesterday's start and bonus
    ASSERT_EQ(PrefValue("CoinsNum"), "40");
    std::filesystem::remove(P("dump.jsonl"));

    SqliteWriteLock lock(P("prefs.db"));
    ASSERT_TRUE(lock.held());
    SpawnedProgram run(args + "2026-12-24T10:00:00", P("err.txt"));
    // Every frame ran under the lock; the last one's snapshot comes just before the final save.
    ASSERT_TRUE(WaitUntil([&] {
        std::ifstream in(P("dump.jsonl"));
        return std::string(std::istreambuf_iterator<char>(in), {}).find("\"frame\":120,") != std::string::npos;
    })) << run.Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    lock.Release();
    EXPECT_EQ(run.Wait(), 0) << run.Err();
    EXPECT_EQ(run.Err(), "");
    EXPECT_EQ(PrefValue("LastLogIn"), "20261224");
    EXPECT_EQ(PrefValue("ConsecutiveLogInNum"), "2");
    EXPECT_EQ(PrefValue("CoinsNum"), "100") << "today's bonus";
    EXPECT_EQ(PrefValue("Time_Count"), "2") << "the quit hooks' values were saved";
}

}  // namespace
