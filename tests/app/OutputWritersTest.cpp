/*
 * Pins the exact text of the snapshot, host log and line output classes by letting them write into
 * string streams. Snapshots are written while a scene steps, host calls as soon as they are
 * recorded, and each takes one line of JSON. The file tests at the end cover only paths that
 * cannot be opened.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/HostLog.h"
#include "app/LineOutput.h"
#include "app/SnapshotWriter.h"
#include "engine/core/Scene.h"

using app::HostLog;
using app::HostValue;
using app::LineOutput;
using app::SnapshotWriter;

namespace {

TEST(SnapshotWriter, WritesPeriodicAndRequestedSnapshotsWithProviderMembersInOrder) {
    std::ostringstream out;
    engine::Scene scene;
    SnapshotWriter w(std::make_unique<LineOutput>(out), 2);
    // Provider members follow the fixed ones in the order of registration. An ordered_json keeps
    // that order, where plain json would sort the names.
    w.AddProvider([](nlohmann::ordered_json& s) { s["topPanel"] = "MainMenu"; });
    w.AddProvider([](nlohmann::ordered_json& s) { s["panels"] = {{"GamePnl", false}}; });
    w.Attach(scene);
    // A quarter of a second is exact in binary, so the times add up without rounding and can be
    // compared as text.
    scene.Step(0.25f);  // frame 1: not periodic
    scene.Step(0.25f);  // frame 2: periodic
    // A request holds for one snapshot: frame 3 is written between the periodic frames 2 and 4,
    // and frame 5 is not.
    w.RequestDump();
    scene.Step(0.25f);  // frame 3: requested
    scene.Step(0.25f);  // frame 4: periodic
    scene.Step(0.25f);  // frame 5: the request was used up
    EXPECT_EQ(out.str(),
              "{\"frame\":2,\"time\":0.5,\"realtime\":0.5,\"topPanel\":\"MainMenu\",\"panels\":{\"GamePnl\":false}}\n"
              "{\"frame\":3,\"time\":0.75,\"realtime\":0.75,\"topPanel\":\"MainMenu\",\"panels\":{\"GamePnl\":false}}\n"
              "{\"frame\":4,\"time\":1.0,\"realtime\":1.0,\"topPanel\":\"MainMenu\",\"panels\":{\"GamePnl\":false}}\n");
    EXPECT_EQ(w.LastWrittenFrame(), 4);
}

TEST(SnapshotWriter, OnlyRequestedWithoutAPeriodAndSurvivesBadText) {
    std::ostringstream out;
    engine::Scene scene;
    SnapshotWriter w(std::make_unique<LineOutput>(out), 0);
    // The byte FF is never valid UTF-8, and the JSON library throws on it by default. The writer
    // must replace it with U+FFFD, the bytes EF BF BD in the expected line, so that one bad text
    // does not cost the whole snapshot.
    w.AddProvider([](nlohmann::ordered_json& s) { s["texts"] = {{"GameScoreTxt", "12\xff"}}; });
    w.Attach(scene);
    for (int i = 0; i < 3; ++i) scene.Step(0.25f);
    EXPECT_EQ(out.str(), "");
    w.RequestDump();
    scene.Step(0.25f);
    EXPECT_EQ(out.str(), "{\"frame\":4,\"time\":1.0,\"realtime\":1.0,\"texts\":{\"GameScoreTxt\":\"12\xEF\xBF\xBD\"}}\n");
}

TEST(HostLog, WritesOneExactLinePerCall) {
    std::ostringstream out;
    HostLog log(std::make_unique<LineOutput>(out));
    // The second argument is text that happens to be JSON. It must stay a string with escaped
    // quotes and not become a nested object.
    log.Record(12, "postMessage_QEV",
               {HostValue{std::string("Button_Event")},
                HostValue{std::string(R"({"page":"menu","btn_name":"menu_gameMode","btn_type":"0"})")}});
    log.Record(13, "showBannerAd_QEV", {HostValue{false}});
    // Leaving out the arguments still writes an empty args array, so readers can rely on the
    // member.
    log.Record(14, "rateApp");
    EXPECT_EQ(out.str(),
              "{\"frame\":12,\"method\":\"postMessage_QEV\",\"args\":[\"Button_Event\","
              "\"{\\\"page\\\":\\\"menu\\\",\\\"btn_name\\\":\\\"menu_gameMode\\\",\\\"btn_type\\\":\\\"0\\\"}\"]}\n"
              "{\"frame\":13,\"method\":\"showBannerAd_QEV\",\"args\":[false]}\n"
              "{\"frame\":14,\"method\":\"rateApp\",\"args\":[]}\n");
}

TEST(LineOutput, ReportsAFileThatCannotBeWritten) {
    std::string error;
    // The parent directory does not exist, so the reason in brackets is the system's own text for
    // that error.
    EXPECT_FALSE(LineOutput::OpenFile("/nonexistent/d.jsonl", error));
    EXPECT_EQ(error, "cannot write it (No such file or directory)");
    // A directory gets a message of its own, which replaces the one left in the same string above.
    EXPECT_FALSE(LineOutput::OpenFile("/tmp", error));
    EXPECT_EQ(error, "is a directory");
}

}  // namespace
