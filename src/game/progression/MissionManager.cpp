/*
 * Runs one mission at a time for each game mode, with its row, target, progress and completed flag
 * kept in the preferences. Progress reports go through UpdateMission, which calls
 * ChallengeCompleted once the target is reached. The finished mission then waits until
 * OnMissionShowing celebrates it and, after a delay, pays the reward and creates the next one.
 * Skipping takes a shorter path that replaces the mission at once without coins. Everything reads
 * its keys and table through Current, so the result depends on DC::gameMode at the moment of the
 * call.
 */
#include "game/progression/MissionManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Anim.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/native/Nativebridge.h"
#include "game/ui/AudioController.h"
#include "game/ui/LanguageManager.h"

namespace game {

using namespace engine;
using engine::ui::Image;
using engine::ui::RectTransform;
using DC = DataController;
using MT = MissionManager::MissionType;

namespace {

// One kind of mission: the text around the target number in both languages, and how the target
// grows. Entries of steps past stepCount are zero filler and must stay out of the draw, so
// stepCount has to match the values listed.
struct MissionRow {
    MT type;
    const char* enPrefix;
    const char* enSuffix;
    const char* cnPrefix;
    const char* cnSuffix;
    int start;                 // the row's target before it was first used
    std::array<int, 6> steps;  // one is drawn uniformly and added at every use
    int stepCount;
};

// Rows 0-4 count over all runs, rows 5-9 within one run.
constexpr MissionRow kCarVsCopsRows[] = {
    {MT::DestroyOneCop, "DESTROY ", " COPS IN TOTAL", "总共消灭 ", " 辆警车", 9, {1, 2, 3}, 3},
    {MT::SurviveOneSecond, "SURVIVE FOR ", " SECS IN TOTAL", "总共存活 ", " 秒", 100, {10, 11, 12, 13, 14, 15}, 6},
    {MT::GetOneCoin, "GET ", " COINS IN TOTAL", "总共得到 ", " 枚金币", 9, {1, 2, 3}, 3},
    {MT::GetOneScore, "SCORE ", " IN TOTAL", "总共获得 ", " 分", 500, {50, 100}, 2},
    {MT::ActivateOneCombo, "ACTIVATE ", " COMBOS IN TOTAL", "总共激活 ", " 次Combo", 4, {1, 2}, 2},
    {MT::DestroyOneCop, "DESTROY ", " COPS IN ONE RUN", "单局消灭 ", " 辆警车", 4, {1, 2}, 2},
    {MT::SurviveOneSecond, "SURVIVE FOR ", " SECS IN ONE RUN", "单局存活 ", " 秒", 50, {5, 6, 7, 8, 9, 10}, 6},
    {MT::GetOneCoin, "GET ", " COINS IN ONE RUN", "单局得到 ", " 枚金币", 7, {1, 2}, 2},
    {MT::GetOneScore, "SCORE ", " IN ONE RUN", "单局获得 ", " 分", 200, {50, 100}, 2},
    {MT::ActivateOneCombo, "ACTIVATE ", " COMBOS IN ONE RUN", "单局激活 ", " 次Combo", 1, {1, 2}, 2},
};

// Rows 0-2 count over all runs, rows 3-5 within one run; this mode has no cop or combo missions.
constexpr MissionRow kLoopDriveRows[] = {
    {MT::SurviveOneSecond, "SURVIVE FOR ", " SECS IN TOTAL", "总共存活 ", " 秒", 100, {5, 10, 15}, 3},
    {MT::GetOneCoin, "GET ", " COINS IN TOTAL", "总共得到 ", " 枚金币", 10, {1, 2, 3}, 3},
    {MT::GetOneScore, "SCORE ", " IN TOTAL", "总共获得 ", " 分", 250, {50, 100, 150}, 3},
    {MT::SurviveOneSecond, "SURVIVE FOR ", " SECS IN ONE RUN", "单局存活 ", " 秒", 50, {5, 10}, 2},
    {MT::GetOneCoin, "GET ", " COINS IN ONE RUN", "单局得到 ", " 枚金币", 5, {1, 2}, 2},
    {MT::GetOneScore, "SCORE ", " IN ONE RUN", "单局获得 ", " 分", 100, {50, 100}, 2},
};

// The stored keys and the table of one mode.
struct ModeMissions {
    std::span<const MissionRow> rows;
    // Row i and row i + totalRows are the same kind of mission, so the table must hold exactly two
    // blocks of this length in the same order.
    int totalRows;  // rows below this count over all runs; their one-run twins follow
    const char* number;
    const char* completed;
    const char* type;
    const char* current;
    const char* max;
    const char* mission;
    const char* missionChinese;
    const char* noobTimes;
    const char* noob;
    const char* targetPrefix;

    // Each row stores its own target, so using one row does not make the others harder.
    std::string TargetKey(int row) const { return targetPrefix + std::to_string(row) + "_num2"; }
    // The row number comes from the preferences, so one outside the table gives null instead of a
    // bad read.
    const MissionRow* Row(int row) const {
        return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(row)] : nullptr;
    }
};

const ModeMissions kCarVsCops{kCarVsCopsRows,
                              5,
                              "MissionNumber",
                              "MissionStateCompleted",
                              "challenge?tag=type",
                              "challenge?tag=current",
                              "challenge?tag=max",
                              "challenge?tag=mission",
                              "challenge?tag=missionChinese",
                              "NoobCompleteChallengeTimes",
                              "I_am_noob",
                              "Mode_1_Mission_"};
const ModeMissions kLoopDrive{kLoopDriveRows,
                              3,
                              "MissionNumber_2",
                              "MissionStateCompleted_2",
                              "challenge?tag2=type",
                              "challenge?tag2=current",
                              "challenge?tag2=max",
                              "challenge?tag2=mission",
                              "challenge?tag2=missionChinese",
                              "NoobCompleteChallengeTimes_2",
                              "I_am_noob_2",
                              "Mode_2_Mission_"};

// Any mode other than LoopDrive uses the CarVsCops set.
const ModeMissions& Current() { return DC::gameMode == DC::GameMode::LoopDrive ? kLoopDrive : kCarVsCops; }

constexpr int kNoobCompletions = 5;
constexpr float kBarSeconds = 0.5f;
constexpr float kCompletedFlashSeconds = 0.25f;
constexpr float kCelebrationFlashSeconds = 0.3f;
constexpr float kCelebrationDelay = 1.0f;
constexpr float kCoinFlightSeconds = 1.0f;
const Color kFlashRed = Color::Red();
const Color kFlashWhite = Color::White();

// The image is held through a Ref and tested at each step, because the tween may still be running
// when the image is gone.
Tween ColorTo(Image* image, Color end, float seconds) {
    Ref<Image> ref(image);
    return anim::Animate<Color>(
        image, [ref] { return ref ? ref->color : Color{}; },
        [ref](const Color& c) {
            if (ref) ref->color = c;
        },
        end, seconds);
}

}  // namespace

void MissionManager::OnCreate() {
    SingletonBehaviour<MissionManager>::OnCreate();
    // A mission number of 0 means that nothing has been set up yet. Both modes get their first
    // mission here, and since CreateMission works on the current mode, the mode is switched for
    // each. CarVsCops comes last, so it is the mode left selected and its text is the one left in
    // the label.
    if (prefs().GetInt(kCarVsCops.number, 0) == 0) {
        DC::gameMode = DC::GameMode::LoopDrive;
        CreateMission();
        prefs().SetInt(kLoopDrive.number, 1);
        DC::gameMode = DC::GameMode::CarVsCops;
        CreateMission();
        prefs().SetInt(kCarVsCops.number, 1);
    }
    initPostions.clear();
    // Taken once, before any flight moves the coins. An empty slot still adds an entry, which
    // keeps the indices in step with effectCoins.
    for (const auto& coin : effectCoins) initPostions.push_back(coin ? coin->transform().position() : Vec3{});
}

void MissionManager::StopBar() { twBar.Stop(); }

void MissionManager::SetBarFill(float fill) {
    // A tween still running would overwrite the new value on its next step.
    StopBar();
    if (missionBar) missionBar->SetFillAmount(fill);
}

// Moves the bar from wherever it stands now to the given fill. The tween is kept in twBar so that
// a later call can stop it and two never pull on the bar at once.
void MissionManager::AnimateBarFill(float fill, float seconds) {
    StopBar();
    if (!missionBar) return;
    Ref<Image> bar(missionBar.get());
    twBar = anim::Animate<float>(
        bar.get(), [bar] { return bar ? bar->fillAmount() : 0.0f; },
        [bar](const float& f) {
            if (bar) bar->SetFillAmount(f);
        },
        fill, seconds);
}

// Picks a row from the mission number, raises that row's target and stores the finished mission
// with its text in both languages. Progress is not reset here; ChallengeCompleted has done that
// before a follow-up mission is made.
void MissionManager::CreateMission() {
    const ModeMissions& m = Current();
    PrefStore& p = prefs();
    p.SetInt(m.completed, 0);
    SetBarFill(0);

    // In 64 bits: a stored number at the bottom of the int range must not wrap.
    int row = static_cast<int>((static_cast<std::int64_t>(p.GetInt(m.number, 1)) - 1) % m.totalRows);
    if (row < 0) row += m.totalRows;  // a stored number below 1 still lands on a row
    // The flag becomes 1 after kNoobCompletions completed missions; until then only missions over
    // all runs appear. Afterwards half of them move to the one-run twin: in CarVsCops, number 7
    // gives row (7 - 1) % 5 = 1, or row 6 after the draw.
    if (p.GetInt(m.noob) == 1 && random().Value() >= 0.5f) row += m.totalRows;
    const MissionRow& r = *m.Row(row);

    const std::string targetKey = m.TargetKey(row);
    // The sum is stored again as the base for the row's next use. Row 0 of CarVsCops starts from
    // 9, so a step of 2 makes the first target 11, and the next time it lies between 12 and 14.
    const int target = p.AddInt(targetKey, r.steps[static_cast<std::size_t>(random().Range(0, r.stepCount))], r.start);

    const std::string english = r.enPrefix + std::to_string(target) + r.enSuffix;
    cnMissionStr = r.cnPrefix + std::to_string(target) + r.cnSuffix;
    if (missionContent) missionContent->text = english;

    p.SetInt(m.max, target);
    p.SetString(m.mission, english);
    p.SetString(m.missionChinese, cnMissionStr);
    // This is the row index, not the MissionType; UpdateMission finds the type through the table.
    p.SetInt(m.type, row);
}

void MissionManager::ShowMission() {
    const ModeMissions& m = Current();
    const bool chinese = LanguageManager::isChineseVersion;
    if (missionContent) missionContent->text = prefs().GetString(chinese ? m.missionChinese : m.mission);
    if (missionNumText)
        missionNumText->text = (chinese ? "任务 " : "MISSION ") + std::to_string(prefs().GetInt(m.number, 1));
}

// Adds num to the progress if the current mission counts this type, and ignores it otherwise.
// One-run and all-run missions share this counter; what sets them apart is the reset in
// OnMissionShowing.
void MissionManager::UpdateMission(MissionType type, int num) {
    const ModeMissions& m = Current();
    PrefStore& p = prefs();
    const MissionRow* row = m.Row(p.GetInt(m.type));
    if (!row || row->type != type) return;
    // Between completion and the next mission nothing is counted, so a mission cannot complete
    // twice.
    if (p.GetInt(m.completed) == 1) return;
    const int current = p.AddInt(m.current, num);
    // Progress may pass the target: 10 of 11 plus 2 completes the mission, and the extra 1 is
    // dropped when the counter is cleared.
    if (current >= p.GetInt(m.max)) ChallengeCompleted();
}

void MissionManager::ChallengeCompleted() {
    const ModeMissions& m = Current();
    PrefStore& p = prefs();
    p.SetInt(m.current, 0);
    // The number moves on now, and the next CreateMission derives its row from it.
    p.AddInt(m.number, 1, 1);
    p.SetInt(m.completed, 1);
    // Completions are counted only until the flag is set; the fifth one sets it.
    if (p.GetInt(m.noob) == 0) {
        const int count = p.AddInt(m.noobTimes, 1);
        if (count >= kNoobCompletions) p.SetInt(m.noob, 1);
    }
    if (DC::topPanel == DC::TopPanel::InGame && missionCompletedPopUp) missionCompletedPopUp->gameObject().SetActive(true);
    if (AudioController* audio = AudioController::Instance())
        audio->PlayEffectClip(AudioController::EffectType::MissionCompleted);

    Ref<Image> popUp(missionCompletedPopUp.get());
    Timeline flash = anim::NewTimeline(scene());
    if (popUp) flash.Then(ColorTo(popUp, kFlashRed, kCompletedFlashSeconds));
    if (missionBgImage) flash.Then(ColorTo(missionBgImage, kFlashWhite, kCompletedFlashSeconds));
    // The pop-up is hidden by the end of the flash, so the flash length is also how long it stays
    // on screen.
    flash.Repeat(2, RepeatMode::PingPong).WhenDone([popUp] {
        if (popUp) popUp->gameObject().SetActive(false);
    });
}

// Brings the panel up to date. An unfinished mission shows its progress, while a completed one
// starts the celebration that leads to the reward and the next mission.
void MissionManager::OnMissionShowing() {
    const ModeMissions& m = Current();
    PrefStore& p = prefs();
    if (p.GetInt(m.completed) != 1) {
        // A one-run mission left unfinished starts again from nothing, while one over all runs
        // keeps its count.
        if (p.GetInt(m.type) >= m.totalRows) {
            p.SetInt(m.current, 0);
            SetBarFill(0);
        } else {
            const int max = p.GetInt(m.max);
            // The casts keep the fraction, so 4 of 11 fills about 0.36 of the bar; a target of 0
            // or less would make the division meaningless and shows an empty bar.
            AnimateBarFill(max > 0 ? static_cast<float>(p.GetInt(m.current)) / static_cast<float>(max) : 0.0f,
                           kBarSeconds);
        }
        ShowMission();
        return;
    }

    ShowMission();
    // Showing the panel again during the wait must not create a second mission or pay twice.
    if (!IsInvoking(&MissionManager::MissionCompleteCreateNewMission))
        Invoke(&MissionManager::MissionCompleteCreateNewMission, kCelebrationDelay);
    AnimateBarFill(1, kBarSeconds);
    ShowFinishMissionCoinEffect();

    if (!missionBgImage) return;
    Ref<MissionManager> self(this);
    Timeline flash = anim::NewTimeline(scene());
    flash.Then(ColorTo(missionBgImage, kFlashRed, kCelebrationFlashSeconds))
        .Then(ColorTo(missionBgImage, kFlashWhite, kCelebrationFlashSeconds));
    flash.Repeat(3, RepeatMode::PingPong).WhenDone([self] {
        if (self) self->AnimateBarFill(0, kBarSeconds);
    });
}

// Ends the celebration. CreateMission clears the completed flag, so the reward sent here belongs
// to the mission just replaced.
void MissionManager::MissionCompleteCreateNewMission() {
    CreateMission();
    ShowMission();
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetCoinEvent(kMissionReward);
}

// Gives the target in the coin's local space, because the flight animates the local position.
// Without a destination the coin stays where it is.
Vec3 MissionManager::DestinationFor(GameObject& coin) const {
    if (!coinDestination) return coin.transform().localPosition();
    auto* from = coin.GetComponent<RectTransform>();
    auto* to = coinDestination->GetComponent<RectTransform>();
    if (!from || !to) {
        // Objects of the world: the destination's world position, seen from the coin's parent.
        GameObject* parent = coin.parent();
        Vec3 world = coinDestination->transform().position();
        return parent ? parent->transform().InverseTransformPoint(world) : world;
    }
    // Screen controls: the anchored position that puts the coin's pivot over the destination's.
    Vec2 delta = from->ScreenDeltaToAnchored(to->ScreenPosition() - from->ScreenPosition());
    Vec3 local = coin.transform().localPosition();
    return {local.x + delta.x, local.y + delta.y, local.z};
}

void MissionManager::ShowFinishMissionCoinEffect() {
    std::vector<Ref<GameObject>> coins;
    for (std::size_t i = 0; i < effectCoins.size(); ++i) {
        GameObject* coin = effectCoins[i];
        if (!coin) continue;
        coin->SetActive(true);
        // Back to the start before DestinationFor is called, since for screen controls the target
        // is worked out from the coin's present position. The last flight left the coin at its
        // destination.
        if (i < initPostions.size()) coin->transform().SetPosition(initPostions[i]);
        coins.emplace_back(coin);
    }
    for (std::size_t i = 0; i < coins.size(); ++i) {
        GameObject* coin = coins[i];
        Tween fly = anim::LocalMoveTo(coin->transform(), DestinationFor(*coin), kCoinFlightSeconds);
        // All flights take the same time, so the end of the first one hides every coin. The list
        // holds no empty slots, so there is a first flight whenever there is a coin, and it is
        // complete before the callback copies it.
        if (i == 0)
            fly.WhenDone([coins] {
                for (const auto& c : coins)
                    if (c) c->SetActive(false);
            });
    }
}

void MissionManager::SkipMission() {
    // A mission already completed is being celebrated; skipping it again would count it twice.
    if (prefs().GetInt(Current().completed) == 1) return;
    // Counts the skipped mission as completed, which moves the number on and clears the progress.
    // CreateMission then clears the completed flag at once, so the panel has nothing to celebrate
    // and no coins are paid.
    ChallengeCompleted();
    CreateMission();
    ShowMission();
}

void MissionManager::OnSkipMissionBtnClick() {
    Nativebridge* bridge = Nativebridge::Instance();
    if (!bridge) return;
    bridge->ReportAnalytics("Video_Event", EventParams("skip_mission", "skip_mission_video", "1"));
    Ref<MissionManager> self(this);
    // Set before the video is requested, so that the reward finds its receiver. The Ref covers the
    // case that this object is gone by the time the video ends.
    bridge->rewardCallback = [self](const std::string& reward) {
        if (self) self->FinishVideoSkipMission(reward);
    };
    bridge->ShowRewardedVideoAd();
}

// The reward text is not used; being called is what grants the skip.
void MissionManager::FinishVideoSkipMission(const std::string&) {
    SkipMission();
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Video_Event", EventParams("skip_mission", "skip_mission_success", "0"));
}

}  // namespace game
