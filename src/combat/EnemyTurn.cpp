#include "combat/EnemyTurn.h"

#include "combat/EnemyManager.h"
#include "combat/Explode.h"
#include "combat/SeekerProjectile.h"
#include "combat/VFXManager.h"
#include "meta/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/CameraTargetGroup.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/MatchDirector.h"

namespace icetag {
namespace {

// A character the seeker may chase this frame: an unfrozen hider, or the unfrozen player whom
// no shield keeps off.
bool chaseable(const GameObject& object) {
    if (const auto* hider = object.getComponent<EnemyManager>()) return !hider->is_freezed;
    if (const auto* player = object.getComponent<PlayerManager>())
        return !player->is_freezed && !player->shielded();
    return false;
}

bool frozen(const GameObject& object) {
    if (const auto* hider = object.getComponent<EnemyManager>()) return hider->is_freezed;
    if (const auto* player = object.getComponent<PlayerManager>()) return player->is_freezed;
    return false;
}

}  // namespace

const OperationTable& EnemyTurn::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("SetSpeed", &EnemyTurn::SetSpeed)
            .add("ThawCaughtPlayer", &EnemyTurn::ThawCaughtPlayer);
        return t;
    }();
    return table;
}

void EnemyTurn::Awake() {
    Singleton<EnemyTurn>::TryRegister(*this);
    Singleton<SlowMotionThrower>::TryRegister(*this);
    if (const MatchDirector* director = MatchDirector::instance())
        spawn_points = director->state().spawn_points;
    nma = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
    home_ = transform().localPosition();
}

void EnemyTurn::ThrowDodged() {
    ice_bowl_time = 0;
    thrown = false;
}

// Each level played in the seeker's arena opens it afresh (and the seeker put itself away
// when the last one ended): it stands on its spot for a second and then looks around anew.
void EnemyTurn::OnEnable() {
    if (crown) crown->SetActive(true);
    // From its own spot, not from beside the player where the last level left it.
    transform().setLocalPosition(home_);
    if (nma) nma->Warp(transform().position());
    ice_bowl_time = 0;
    thrown = false;
    sawPlay_ = false;
    retreating_ = false;
    enemies_in_radar.clear();
    nearest_player = Ref<GameObject>{};
    if (nma) nma->setSpeed(0);
    CancelInvoke("SetSpeed");
    Invoke("SetSpeed", kStandSeconds);
}

void EnemyTurn::SetSpeed() {
    // The seeker wakes with its arena, before the director has copied that arena's spawn
    // points; a second later they are the ones it stands among.
    if (const MatchDirector* director = MatchDirector::instance())
        if (!director->state().spawn_points.empty()) spawn_points = director->state().spawn_points;
    if (nma) nma->setSpeed(kChaseSpeed);
    if (sphere) sphere->setRadius(kRadarRadius);
    if (auto* self = GetComponent<EnemyManager>()) self->initial_speed = nma ? nma->speed() : 0;

    enemies_in_radar.clear();
    if (const PlayerManager* player = PlayerManager::instance())
        enemies_in_radar.emplace_back(&player->gameObject());
    for (GameObject* ai : engine().FindGameObjectsWithTag("AI"))
        if (ai != &gameObject()) enemies_in_radar.emplace_back(ai);
}

void EnemyTurn::Update() {
    const MatchDirector* director = MatchDirector::instance();
    // The level it woke for has been played and is over; the last level's end, still on the
    // director's books while the next one counts down, is not this one's.
    if (director && director->state().game_started) sawPlay_ = true;
    if (director && director->state().level_completed && sawPlay_) {
        // Put away with a throw in the air, it takes its slow motion with it.
        if (thrown) EndThrow();
        if (PlayerManager* player = PlayerManager::instance()) player->EndShield();
        gameObject().SetActive(false);
    }

    // A bowl gone before its throw ended (it fell short, or its time was up) ends it.
    if (thrown && !bowl_) {
        const PlayerMovement* movement = PlayerMovement::instance();
        if (!movement || movement->attacked) EndThrow();
    }
    if (throwDue()) {
        Throw();
        return;
    }

    if (nma) {
        nma->setEnabled(true);
        nma->setIsStopped(false);
    }
    const bool playing = !director || director->state().game_started;
    if (!thrown && playing) ice_bowl_time += static_cast<float>(engine().time().scaledDeltaTime());

    if (enemies_in_radar.empty()) {
        setLocomotion(static_cast<float>(engine().random().Range(0, 2)),
                      static_cast<float>(engine().random().Range(0, 2)));
        return;
    }
    if (retreating_) {
        const PlayerManager* player = PlayerManager::instance();
        retreating_ = player && (player->is_freezed || player->shielded());
        if (retreating_) return;
    }
    collectCandidates();
    if (freeze_players.empty()) return;
    chooseNearest();
    catchStep();
    freeze_players.clear();
}

// Due once enough play has passed; it waits for a player who is free to dodge it and whom
// no shield guards.
bool EnemyTurn::throwDue() const {
    if (thrown || ice_bowl_time < throw_every_seconds) return false;
    const MatchDirector* director = MatchDirector::instance();
    if (director && !director->state().game_started) return false;
    const PlayerManager* player = PlayerManager::instance();
    return player && !player->is_freezed && !player->shielded();
}

void EnemyTurn::collectCandidates() {
    for (const Ref<GameObject>& entry : enemies_in_radar)
        if (entry && chaseable(*entry)) freeze_players.push_back(entry);
}

void EnemyTurn::chooseNearest() {
    const Vec3 here = transform().position();
    nearest_player = freeze_players.front();
    float best = distance(here, nearest_player->transform().position());
    // Only a strictly smaller distance replaces the best, so a tie keeps the earlier entry.
    // Distances of 4, 4 and 3 choose the third; 4 and 4 choose the first, and the player leads the
    // snapshot.
    for (const Ref<GameObject>& candidate : freeze_players) {
        const float d = distance(here, candidate->transform().position());
        if (d < best) {
            best = d;
            nearest_player = candidate;
        }
    }
    if (frozen(*nearest_player)) nearest_player = Ref<GameObject>{};
    if (!nearest_player) return;
    setLocomotion(-1, -1);
    if (nma) {
        nma->setIsStopped(false);
        nma->SetDestination(nearest_player->transform().position());
    }
}

void EnemyTurn::catchStep() {
    if (!nearest_player) return;
    const float range = nearest_player->CompareTag("Player") ? kPlayerCatchRange : kOtherCatchRange;
    if (distance(transform().position(), nearest_player->transform().position()) >= range) return;
    auto* caught = nearest_player->root().getComponent<PlayerManager>();
    if (!caught || !CatchPlayer(*caught)) return;
    if (SoundManager* sound = SoundManager::instance()) sound->PlayAudio(kCatchClip);
    if (VFXManager* vfx = VFXManager::instance()) vfx->PlayParticle(transform().position());
}

bool EnemyTurn::CatchPlayer(PlayerManager& player) {
    if (player.shielded() || !player.FreezeByCatch()) return false;
    // The catch is no freeze of a hider: the level's count stays as it is.
    CancelInvoke("ThawCaughtPlayer");
    Invoke("ThawCaughtPlayer", kCaughtSeconds);
    // It walks off towards a spawn point while the player is in the ice and shielded, hiders
    // near the player or not, so the thawed player has a head start.
    retreating_ = true;
    if (spawn_points.empty()) return true;
    const Ref<GameObject>& retreat = spawn_points[static_cast<size_t>(
        engine().random().Range(0, static_cast<int>(spawn_points.size())))];
    if (!retreat) return true;
    if (nma) nma->SetDestination(retreat->transform().position());
    nearest_player = retreat;
    return true;
}

void EnemyTurn::ThawCaughtPlayer() {
    PlayerManager* player = PlayerManager::instance();
    // The results thaw the player themselves.
    if (!player || !player->is_freezed) return;
    if (player->ice_box && player->ice_box->activeInHierarchy())
        if (auto* shatter = player->ice_box->getComponent<Explode>()) shatter->Main();
    player->Thaw();
    player->Shield(catch_grace_seconds);
}

void EnemyTurn::EndThrow() {
    if (PlayerMovement* movement = PlayerMovement::instance()) {
        movement->ThrowOver();
        movement->Dodge();
    } else {
        engine().time().setTimeScale(1);
    }
    ThrowDodged();
    bowl_ = Ref<GameObject>{};
}

void EnemyTurn::Throw() {
    thrown = true;
    if (nma) {
        nma->setIsStopped(true);
        nma->setEnabled(false);
    }
    PlayerMovement* movement = PlayerMovement::instance();
    if (const PlayerManager* player = PlayerManager::instance()) {
        Vec3 toPlayer = player->transform().position() - transform().position();
        toPlayer.y = 0;
        if (toPlayer.sqrLength() > 0) transform().setRotation(Quat::lookRotation(toPlayer));
    }
    GameObject* bowl = nullptr;
    if (ice_bowl) {
        bowl = &engine().Instantiate(ice_bowl, transform().position(), Quat::identity());
        if (movement && movement->ctg) movement->ctg->AddMember(*bowl, kBowlFrameWeight, 0);
        bowl->SetActive(false);
        bowl->transform().setRotation(Quat::lookRotation(transform().forward()));
        if (auto* flight = bowl->getComponent<SeekerProjectile>()) {
            const PlayerManager* player = PlayerManager::instance();
            flight->Launch(*this, player ? player->transform().position() : transform().position());
        }
    }
    engine().time().setTimeScale(time_scale_for_attack);
    bowl_ = bowl;
    if (bowl) {
        bowl->SetActive(true);
        engine().Destroy(*bowl, kBowlSeconds);
    }
    ice_bowl_time = 0;
    if (movement) movement->ThrowComing();
}

void EnemyTurn::setLocomotion(float taunt, float run) {
    if (!animator) return;
    animator->SetFloat("Taunt", taunt);
    animator->SetFloat("Run", run);
}

}  // namespace icetag
