#include "match/KnockOutStages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/ChangeAIPath.h"
#include "combat/EnemyManager.h"
#include "combat/IceAttack.h"
#include "match/FallingPlayers.h"
#include "match/GameController.h"
#include "match/MatchHud.h"
#include "match/StageRanking.h"
#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

// The track slide lasts as long as 299 frames at 60 a second (a counter passing 30 in steps of
// 0.1 a frame), whatever the frame rate: each step moves the view by its frame's time, so a
// slide that counted frames would overshoot the stage's marker at 30 frames a second and stop
// short of it at 144. It is the stage card's show, in real time: a pause does not hold it.
constexpr float kSlideCounterStep = 0.1f, kSlideCounterEnd = 30;
constexpr double kSlideFrameRate = 60;
constexpr float kSlideRate = 0.00005f;
constexpr double kFirstStageExtraSeconds = 1;
constexpr double kIcePickupDelaySeconds = 3;
constexpr double kTargetSearchSeconds = 1;
constexpr float kPlatformLift = 0.35f;
constexpr double kPlatformShowSeconds = 3;
constexpr double kDropSeconds = 2;
constexpr double kAfterDropsSeconds = 2;
// Dead heats at a stage's end are settled by a draw from this many numbers.
constexpr int kDrawRange = 1 << 30;

template <class T>
void setParentActive(const Ref<T>& component, bool active) {
    if (component)
        if (GameObject* parent = component->gameObject().parent()) parent->SetActive(active);
}

void setSoundState(SoundManager::GameState state) {
    if (SoundManager* sound = SoundManager::instance()) sound->OnChangeGameState(state);
}

void setBoxMarker(const IceAttack& entry, bool on) {
    if (entry.em && entry.em->indicatorUI) entry.em->indicatorUI->showBox = on;
}

}  // namespace

const MatchState::Stage* KnockOutStages::currentStage() const {
    const int stageNo = director_.stageNo;
    if (stageNo < 0 || static_cast<size_t>(stageNo) >= director_.stage.size()) return nullptr;
    return &director_.stage[static_cast<size_t>(stageNo)];
}

void KnockOutStages::Tick() {
    director_.stageTimeLeft =
        std::max(0.0, director_.stageTimeLeft - director_.engine().time().scaledDeltaTime());
    hud_.showStageClock();
}

void KnockOutStages::CheckStageEnd() {
    const MatchState::Stage* rules = currentStage();
    const bool quotaFilled =
        rules && director_.totalPlayersQualified >= rules->totalPlayersWhoCanQualify;
    // A stage without a clock in its row never runs out of time.
    const bool timeUp = rules && rules->timeLimit > 0 && director_.stageTimeLeft <= 0;
    if (quotaFilled) {
        endStage();
    } else if (timeUp) {
        fillQuotaByRank();
        hud_.showKnockOutCounters();
        endStage();
    } else if (!director_.findNearPlayer) {
        director_.findNearPlayer = true;
        director_.StartRoutine(FindNearestPlayer());
    }
}

void KnockOutStages::SkipStage() {
    const Ref<IceAttack>& player = director_.playerIceAttack;
    if (director_.game_state != MatchState::GameState::KnockOut || !director_.game_started ||
        !player || !player->isQualified)
        return;
    fillQuotaByRank();
    hud_.showKnockOutCounters();
    endStage();
}

void KnockOutStages::fillQuotaByRank() {
    const MatchState::Stage* rules = currentStage();
    if (!rules) return;
    std::vector<IceAttack*> contenders;
    std::vector<StageStanding> standings;
    Random& random = director_.engine().random();
    for (const Ref<IceAttack>& entry : director_.iceAttacks) {
        if (!entry || entry->isQualified) continue;
        contenders.push_back(entry.get());
        standings.push_back({entry->myScore, entry->scoreReachedFrame,
                             static_cast<uint32_t>(random.Range(0, kDrawRange))});
    }
    const std::vector<size_t> ranked = RankStandings(standings);
    for (size_t place = 0; place < ranked.size() &&
                           director_.totalPlayersQualified < rules->totalPlayersWhoCanQualify;
         ++place)
        contenders[ranked[place]]->QualifyByRank();
}

void KnockOutStages::endStage() {
    director_.level_completed = true;
    director_.game_started = false;
    const bool playerQualified =
        director_.playerIceAttack && director_.playerIceAttack->isQualified;
    // The run ends unless a transition follows: the stage's count has no place on the results.
    setParentActive(director_.stageClockText, false);
    if (!playerQualified || director_.stageNo > 1)
        setParentActive(director_.totalPlayersQualifiedText, false);
    if (!playerQualified) {
        LogAnalyticsEvent(director_.engine(), "defeat_in_multiplayer_s_" +
                                                  std::to_string(director_.total_ai_freezed_num));
        director_.Invoke("Defeat", 0);
    } else if (director_.stageNo > 1) {
        LogAnalyticsEvent(director_.engine(), "victory_in_multiplayer");
        director_.Invoke("Victory", 0);
    } else {
        director_.stageNo += 1;
        setObjectActive(director_.fallingPlayers, true);
        director_.StartRoutine(FallPlayers());
    }
}

Routine KnockOutStages::LoadingStageCanvas() {
    director_.count_down_started = false;
    // The countdown of the last stage ended with its trigger armed; left so, the frame tick
    // would start the next stage's countdown during the track slide.
    director_.startCountDown = false;
    if (director_.mainCanvas) director_.mainCanvas->setEnabled(true);
    setObjectActive(director_.changeAIPath, false);
    setSoundState(SoundManager::GameState::stageSelection);
    if (director_.backBtn) director_.backBtn->setEnabled(false);
    setObjectActive(director_.classicScrollRect, false);
    setObjectActive(director_.onlineScrollRect, true);
    setObjectActive(director_.stageSelectText, false);
    setParentActive(director_.stageNoText, true);
    if (director_.loadingStageCanvas) director_.loadingStageCanvas->setEnabled(true);
    setObjectActive(director_.fallingPlayers, false);
    setParentActive(director_.totalPlayersQualifiedText, true);
    if (director_.stageNoText)
        director_.stageNoText->setText(std::to_string(director_.stageNo + 1));
    // The coming stage's quotas are known already, from the stage card through the
    // countdown: nobody is frozen or through yet. Its clock shows in full until "GO".
    hud_.showFreshStageCounters();
    const MatchState::Stage* rules = currentStage();
    director_.stageTimeLeft = rules ? rules->timeLimit : 0;
    setParentActive(director_.stageClockText, rules && rules->timeLimit > 0);
    hud_.showStageClock();

    const std::vector<Ref<Image>>& markers = director_.lastImage;
    const bool stageKnown =
        director_.stageNo >= 0 && static_cast<size_t>(director_.stageNo) < markers.size();
    float counter = kSlideCounterStep;
    while (true) {
        const Ref<ScrollView>& scroll = director_.stageScroll;
        const auto marker = static_cast<size_t>(director_.stageNo);
        if (scroll && stageKnown && markers[marker]) {
            const float target = markers[marker]->transform().position().x;
            const auto factor =
                static_cast<float>(director_.engine().time().deltaTime()) * kSlideRate;
            scroll->horizontalNormalizedPosition =
                Lerp(scroll->horizontalNormalizedPosition, target, factor);
        }
        co_await NextFrame{};
        if (!(counter < kSlideCounterEnd)) break;
        counter += kSlideCounterStep *
                   static_cast<float>(director_.engine().time().deltaTime() * kSlideFrameRate);
    }
    if (director_.stageNo == 0) co_await WaitSeconds{kFirstStageExtraSeconds};

    setObjectActive(director_.total_ai_freezed, true);
    setObjectActive(director_.timer_text, false);
    if (director_.pm)
        if (auto* body = director_.pm->GetComponent<Rigidbody>()) body->setIsKinematic(false);
    if (director_.mainCam) director_.mainCam->setEnabled(true);
    setActive(director_.menuCam, false);
    if (director_.mainCanvas) director_.mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    if (director_.menuManager) director_.menuManager->HideBackground();
    director_.SpawnLevel(director_.spawnLevelIndex);

    setObjectActive(director_.count_down_text, true);
    director_.count_down_started = true;
    director_.count_down_num = 3;
    director_.total_ai_freezed_num = 0;
    co_await director_.CountDown();

    director_.startCountDown = true;
    if (director_.stageScroll)
        director_.stageScroll->horizontalNormalizedPosition = director_.initialScrollPos;
    director_.Invoke("SpawnIceCollectable", kIcePickupDelaySeconds);
}

Routine KnockOutStages::SpawnCharacters() {
    Engine& engine = director_.engine();
    if (director_.stageNo == 0) {
        for (int spawned = 0; spawned < director_.totalPlayers - 1; ++spawned) {
            const std::vector<Prefab>& templates = director_.enemies;
            const std::vector<Ref<GameObject>>& points = director_.spawn_points;
            if (templates.empty() || points.empty()) co_return;
            const Prefab& ai = templates[static_cast<size_t>(
                engine.random().Range(0, static_cast<int>(templates.size())))];
            const Ref<GameObject>& point = points[static_cast<size_t>(
                engine.random().Range(0, static_cast<int>(points.size())))];
            const Vec3 at =
                point ? point->transform().position() : director_.transform().position();
            engine.Instantiate(ai, at, Quat::identity());
            co_await NextFrame{};
        }
        co_return;
    }
    const int arena = director_.spawnLevelIndex;
    if (arena >= 0 && static_cast<size_t>(arena) < director_.envLevels.size() &&
        director_.envLevels[static_cast<size_t>(arena)])
        director_.spawn_points = director_.envLevels[static_cast<size_t>(arena)]->spawn_points;
    for (size_t i = 0; i < director_.iceAttacks.size(); ++i) {
        // Entries are read afresh each frame: the roster may change while this runs.
        if (IceAttack* entry = director_.iceAttacks[i].get(); entry && entry->isQualified)
            resetForNextStage(*entry);
        co_await NextFrame{};
    }
}

void KnockOutStages::resetForNextStage(IceAttack& entry) {
    if (entry.meshAgent) {
        entry.meshAgent->setEnabled(true);
        const std::vector<Ref<GameObject>>& points = director_.spawn_points;
        if (!points.empty()) {
            const Ref<GameObject>& point = points[static_cast<size_t>(
                director_.engine().random().Range(0, static_cast<int>(points.size())))];
            if (point) entry.transform().setPosition(point->transform().position());
        }
        entry.transform().setRotation(Quat::identity());
    }
    if (entry.pm) {
        entry.pm->setEnabled(true);
        if (entry.rb) entry.rb->setIsKinematic(false);
    }
    entry.ResetForNextStage();
    if (entry.meshAgent) {
        entry.meshAgent->setEnabled(false);
        entry.meshAgent->setEnabled(true);
        if (entry.animator) entry.animator->runtimeAnimatorController = director_.enemyController;
    }
}

Routine KnockOutStages::FindNearestPlayer() {
    co_await WaitSeconds{kTargetSearchSeconds};
    // The nearest unfrozen opponent, ties to the earlier one; with none, the last target stays.
    // A search whose wait outlasted the stage marks nobody.
    const std::vector<Ref<IceAttack>>& roster = director_.iceAttacks;
    const Ref<IceAttack>& player = director_.playerIceAttack;
    if (director_.game_started && roster.size() >= 2 && player) {
        const Vec3 from = player->transform().position();
        IceAttack* candidate = nullptr;
        float nearest = 0;
        for (size_t j = 1; j < roster.size(); ++j) {
            IceAttack* entry = roster[j].get();
            if (!entry || entry->isFreezed || entry == player.get()) continue;
            const float toEntry = distance(from, entry->transform().position());
            if (candidate && !(toEntry < nearest)) continue;
            candidate = entry;
            nearest = toEntry;
        }
        if (candidate) player->AimAt(*candidate);
        // One marker only: on the character the player's throws go to.
        for (size_t j = 1; j < roster.size(); ++j)
            if (const IceAttack* entry = roster[j].get())
                setBoxMarker(*entry, entry == player->targetAI.get());
    }
    director_.findNearPlayer = false;
}

Routine KnockOutStages::FallPlayers() {
    setParentActive(director_.totalPlayersQualifiedText, false);
    setSoundState(SoundManager::GameState::stageFall);
    if (director_.mainCanvas) director_.mainCanvas->setEnabled(false);
    const std::vector<Ref<GameObject>> noPlatforms;
    const std::vector<Ref<GameObject>>& platforms =
        director_.fallingPlayers ? director_.fallingPlayers->cubes : noPlatforms;
    const auto platform = [&platforms](size_t i) -> GameObject* {
        return i < platforms.size() ? platforms[i].get() : nullptr;
    };
    std::vector<Ref<IceAttack>>& roster = director_.iceAttacks;
    if (director_.fallingPlayers) director_.fallingPlayers->ShowFor(roster);
    for (size_t i = 0; i < roster.size(); ++i) {
        IceAttack* entry = roster[i].get();
        GameObject* cube = platform(i);
        if (cube) cube->SetActive(true);
        if (!entry) continue;
        setBoxMarker(*entry, false);
        if (entry->meshAgent) entry->meshAgent->setEnabled(false);
        if (entry->pm) entry->pm->setEnabled(false);
        entry->HoldForStageEnd();
        setActive(entry->iceBox, false);
        entry->gameObject().SetActive(true);
        if (cube)
            entry->transform().setPosition(cube->transform().position() +
                                           Vec3{0, kPlatformLift, 0});
        entry->transform().setEulerAngles({0, 90, 0});
    }
    co_await WaitSeconds{kPlatformShowSeconds};

    const std::vector<Ref<IceAttack>> snapshot = roster;
    roster.clear();
    for (size_t i = 0; i < snapshot.size(); ++i) {
        IceAttack* entry = snapshot[i].get();
        if (!entry) continue;
        if (entry->isQualified) {
            roster.emplace_back(entry);
            continue;
        }
        if (GameObject* cube = platform(i)) cube->SetActive(false);
        entry->ReleaseFromStageEnd();
        if (entry->rb) entry->rb->setIsKinematic(false);
        entry->setEnabled(false);
        if (entry->animator) entry->animator->SetBool("Fall", true);
        if (SoundManager* sound = SoundManager::instance())
            sound->PlayAudio(SoundManager::Sfx::DropOut);
        co_await WaitSeconds{kDropSeconds};
        // The character may have been destroyed meanwhile (a restart, a scene load).
        if (snapshot[i]) snapshot[i]->gameObject().SetActive(false);
    }
    co_await WaitSeconds{kAfterDropsSeconds};

    director_.spawnLevelIndex += 1;
    director_.ShowInterstitial();
    co_await LoadingStageCanvas();
}

}  // namespace icetag
