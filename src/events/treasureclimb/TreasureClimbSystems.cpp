/*
 * Moves the player and the simulated climbers through the race and runs the one-shot level's
 * scene. It all works on one record, GameData.treasureClimbData: steps, eliminations and new
 * winners go through dataManager.TreasureClimb(), while the session cursors, the try count and the
 * order of usersData are written here directly. Simulated climbers are caught up from their join
 * time against the clock, so they need no updates while another scene is open. A lost one-shot
 * level takes two scenes: Leave ends the first, and the fail system books the loss when a later
 * one starts.
 */
#include "events/treasureclimb/TreasureClimbSystems.h"

#include "common/level/GameMode.h"
#include "common/level/LevelEvents.h"
#include "common/level/SceneLoader.h"
#include "common/remote/RemoteManager.h"
#include "common/removal/Removal.h"
#include "core/RaviDateTime.h"
#include "ecs/ravi/EventHub.h"
#include "engine/Log.h"
#include "events/treasureclimb/TreasureClimbSave.h"
#include "ui/notification/InGameNotificationComponents.h"

#include <algorithm>
#include <vector>

namespace GameEvents::TreasureClimb {

using Ravi::kPlayerUserId;
using Ravi::TreasureClimbData;
namespace Level = Game::ManagerSystem;

namespace {

// Null without a holder, without a climb event, or when the event found is of another class; both
// callers test for it.
const TreasureClimb* ClimbOf(const Ravi::GameEventHolderSO* holder) {
    return dynamic_cast<const TreasureClimb*>(
        holder ? holder->GetGameEventSO(Ravi::GameEventType::TreasureClimb) : nullptr);
}

} // namespace

// The pair sessionIndex and sessionLevel is the climber's saved cursor: play resumes there and
// each level played moves it on, so a later call does not draw the same level again.
bool PlayDueClimber(Ravi::DataManager& dataManager, const TreasureClimb& climb, std::size_t i,
                    Ravi::DateTime now) {
    auto& users = dataManager.GameData.treasureClimbData.usersData;
    // Copies, not references held across the rules, which look the climber up by id.
    const int id = users[i].userId;
    const auto& sessions = climb.GetProfile(users[i].profileIndex).playSessions;
    // An unreadable join time is replaced by now for this call only; the record keeps its text.
    const Ravi::DateTime joinTime = Ravi::DateTime::ParseInvariant(users[i].joinTime).value_or(now);
    int sessionIndex = users[i].sessionIndex, sessionLevel = users[i].sessionLevel;
    bool top = false;
    // levelIndex is read from the record on each turn because the win rule changes it there. The
    // loop also ends when the sessions run out, which can leave a climber below the top for good.
    while (users[i].levelIndex < climb.levelCount && sessionIndex >= 0 &&
           static_cast<std::size_t>(sessionIndex) < sessions.size()) {
        const auto& session = sessions[static_cast<std::size_t>(sessionIndex)];
        if (session.levelCount <= 0) { // refused at load; never divide by it
            // The continue below skips the cursor step at the loop's end, so the cursor must move
            // here or the loop would never finish.
            ++sessionIndex;
            sessionLevel = 1;
            continue;
        }
        // The first level not yet due ends the catch-up. The cursor stays on it, and the next call
        // tests it again.
        if (now < Ravi::SimulatedOpponents::GetTimeToPlayLevel(session, sessionLevel, joinTime)) break;
        // Taken before the result is booked: a win moves levelIndex, and the new step may be of
        // the other kind.
        const bool oneShot = climb.IsOneShotLevel(users[i].levelIndex);
        const float p = oneShot ? session.sessionOneShotWinPercentage : session.sessionWinPercentage;
        if (Ravi::SimulatedOpponents::DidHitPercentage(p)) {
            dataManager.TreasureClimb().UpdatePlayerDataWin(id);
            // A win does not always lift the climber, since step 9 holds it once three winners are
            // listed, so the top is read back from the record.
            if (users[i].levelIndex >= climb.levelCount) {
                dataManager.TreasureClimb().PlayerEventCompleteHandler(id);
                top = true;
            }
        } else {
            dataManager.TreasureClimb().UpdatePlayerDataLose(id, oneShot);
        }
        // Session levels count from 1, and a loss uses one up just as a win does. With levelCount
        // 3, playing level 3 makes sessionLevel 4, so the cursor goes to level 1 of the next
        // session.
        if (++sessionLevel > session.levelCount) {
            ++sessionIndex;
            sessionLevel = 1;
        }
        // Tested after the cursor has moved, so the lost level counts as played.
        if (users[i].isEliminated) break;
    }
    users[i].sessionIndex = sessionIndex;
    users[i].sessionLevel = sessionLevel;
    return top;
}

void PlayDueClimbers(Ravi::DataManager& dataManager, const TreasureClimb& climb, Ravi::DateTime now) {
    auto& record = dataManager.GameData.treasureClimbData;
    auto& users = record.usersData;
    bool anyTop = false;
    for (std::size_t i = 0; i < users.size(); ++i) {
        const auto& user = users[i];
        // A climber already at the top passes this test, but its loop ends at once and returns
        // false, so it does not cause another reorder.
        if (user.userId == kPlayerUserId || user.isEliminated || user.isRemoved) continue;
        anyTop |= PlayDueClimber(dataManager, climb, i, now);
    }
    // The reorder waits until everyone has played: swapping entries inside the loop above could
    // skip one climber and play another twice.
    if (!anyTop) return;
    // The winners stand at the front in finishing order, the player right behind them.
    const std::size_t winners = record.rewardWinnerIds.size();
    // Place i receives winner i, and whoever stood there takes the winner's old place. With
    // winners {7} and users {-1, 4, 7} the list becomes {7, 4, -1}.
    for (std::size_t i = 0; i < winners && i < users.size(); ++i) {
        const auto it = std::find_if(users.begin(), users.end(),
                                     [&](const auto& u) { return u.userId == record.rewardWinnerIds[i]; });
        if (it != users.end()) std::iter_swap(users.begin() + static_cast<std::ptrdiff_t>(i), it);
    }
    const auto player =
        std::find_if(users.begin(), users.end(), [](const auto& u) { return u.userId == kPlayerUserId; });
    // Only a player standing further back than the place after the winners moves: {7, 4, -1}
    // becomes {7, -1, 4}. A player who is a winner already stands in front of that place and
    // stays.
    if (player != users.end() && static_cast<std::size_t>(player - users.begin()) > winners &&
        winners < users.size())
        std::iter_swap(player, users.begin() + static_cast<std::ptrdiff_t>(winners));
    dataManager.Save();
}

void JoinClimb(Ravi::DataManager& dataManager, const TreasureClimb& climb,
               const common::NicknameDatabaseSO* nicknames, const common::AvatarDatabaseSO* avatars) {
    auto& record = dataManager.GameData.treasureClimbData;
    // The count stops at one past maxAvailable. With maxAvailable 3, a count of 1 becomes 2, 3
    // becomes 4, and 9 also becomes 4.
    record.eventTryCount = std::min(record.eventTryCount, climb.maxAvailable) + 1;
    dataManager.TreasureClimb().JoinEvent();
    // The climbers and winners of an earlier race must go before the new ones are appended, as
    // AddUserToDataList only adds.
    record.usersData.clear();
    record.rewardWinnerIds.clear();
    dataManager.Save();
    // One time for all, so every climber's sessions are counted from the same moment.
    const std::string now = Ravi::RaviDateTime::Now().ToInvariantString();
    const auto make = [&](int userId, int avatarId, int profileIndex, int slotIndex) {
        TreasureClimbData::EventUsersData user;
        user.userId = userId;
        user.avatarId = avatarId;
        user.profileIndex = profileIndex;
        user.slotIndex = slotIndex;
        // PlayDueClimber counts a session's levels from 1, so the cursor must not start at 0.
        user.sessionLevel = 1;
        user.joinTime = now;
        dataManager.TreasureClimb().AddUserToDataList(user);
    };
    // The player has no profile, hence -1; PlayDueClimbers skips this user before any profile is
    // looked up.
    make(kPlayerUserId, dataManager.GameData.playerData.avatarID, -1, 0);
    // The drawn nickname id is also the climber's user id, by which the rules find it, so ids must
    // differ from each other and from the player's. Without a nickname database the slot number
    // serves, which is distinct by itself.
    std::vector<int> takenNames{kPlayerUserId};
    for (int slot = 1; slot < climb.maxUserCount; ++slot) {
        const int id =
            nicknames ? Ravi::SimulatedOpponents::DrawUniqueNicknameId(*nicknames, takenNames) : slot;
        // Pictures may repeat among the climbers.
        const int avatar = avatars ? Ravi::SimulatedOpponents::DrawDifferentAvatarId(*avatars, {}) : 0;
        takenNames.push_back(id);
        make(id, avatar, climb.GetRandomProfileIndex(), slot);
    }
    dataManager.Save();
}

bool StaysOnOneShotStep(const TreasureClimbData& record, const TreasureClimbSO& climb) {
    const auto* player = record.GetPlayerData();
    return record.isStarted && record.isJoined && player && !player->isEliminated &&
           climb.IsOneShotLevel(player->levelIndex);
}

// ---- level results ----

void TreasureClimbWinDataUpdaterSystem::OnUpdate(float) {
    if (!dataManager || !Ravi::Ecs::HasEvent<Level::LevelSuccessEvent>(*world())) return;
    auto& record = dataManager->GameData.treasureClimbData;
    if (!record.isStarted || !record.isJoined) return;
    const TreasureClimb* climb = ClimbOf(gameEventHolder.get());
    const auto* player = record.GetPlayerData();
    if (!climb || !player || player->isEliminated) return;
    // A one-shot step can only be passed in the one-shot scene; the system made for that scene
    // skips this test.
    if (!isOneShot && climb->IsOneShotLevel(player->levelIndex)) return;
    record.spawnParticleWhenReturnedToHomeScreen = true;
    dataManager->TreasureClimb().UpdatePlayerDataWin(kPlayerUserId);
    // The player is looked up again, as the step to compare is the one after the win was booked.
    if (const auto* after = record.GetPlayerData(); after && after->levelIndex >= climb->levelCount)
        dataManager->TreasureClimb().PlayerEventCompleteHandler(kPlayerUserId);
    dataManager->Save();
}

void TreasureClimbFailDataUpdaterSystem::OnAwake() {
    if (!dataManager) return;
    const auto& record = dataManager->GameData.treasureClimbData;
    if (!record.isStarted || !record.isJoined) return;
    // The loss is passed as a one-shot loss because only that kind eliminates.
    giveUps.ForEach([&](ecs::Entity, Level::LastOneShotLevelGiveUpComponent&) {
        dataManager->TreasureClimb().UpdatePlayerDataLose(kPlayerUserId, true);
    });
}

void TreasureClimbDummyPlayerSystem::OnUpdate(float) {
    if (!dataManager) return;
    const TreasureClimb* climb = nullptr;
    Ravi::GameEventStatus status = Ravi::GameEventStatus::Closed;
    events.ForEach([&](ecs::Entity, TreasureClimbComponent& own, Ravi::GameEventStatusComponent& s) {
        // ForEach visits every match, so the first event found is kept and the others are passed
        // over.
        if (climb) return;
        climb = own.treasureClimb;
        status = s.status;
    });
    if (!climb || status != Ravi::GameEventStatus::Started) return;
    // Levels falling due while the menu is open are not lost: they are tested against the clock
    // and played at the first update after it closes.
    if (!dataManager->GameData.treasureClimbData.isJoined || !menus.IsEmpty()) return;
    PlayDueClimbers(*dataManager, *climb, Ravi::RaviDateTime::Now());
}

// ---- the one-shot level ----

OneShotLevelSystem::OneShotLevelSystem() = default;
OneShotLevelSystem::~OneShotLevelSystem() = default;

// Both early refusals leave climb_ null, and that keeps OnUpdate idle for the whole scene.
void OneShotLevelSystem::OnAwake() {
    if (!levelDatabase || !dataManager) {
        engine::Log::Error(
            "OneShotLevelSystem: no LevelDatabase or DataManager injected; no level is played");
        return;
    }
    climb_ = ClimbOf(gameEventHolder.get());
    if (!climb_) {
        engine::Log::Error("OneShotLevelSystem: no Treasure Climb settings; no one-shot level is played");
        return;
    }
    auto& data = dataManager->GameData;
    board::Level* level =
        climb_->GetOneShotLevel(climb_->GetOneShotCandidates(data.level), *dataManager, *levelDatabase);
    // The next one-shot level starts from the following candidate whatever happens in this one.
    ++data.treasureClimbData.oneShotLevelIndex;
    // Saved before the level is played, so quitting halfway does not bring the same candidate
    // back.
    dataManager->Save();
    if (!level) return;
    engine::Log::Info("OneShotLevelSystem: playing one-shot level '" + level->name + "'");
    // The callback holds only a weak reference to this token. Dispose drops the token, so a load
    // ending later returns before it touches the world pointer.
    loadToken_ = std::make_shared<int>(0);
    const auto announce = [w = world(), token = std::weak_ptr<int>(loadToken_),
                           number = data.level](bool loaded) {
        if (!token.lock()) return;
        if (!loaded) {
            engine::Log::Error("OneShotLevelSystem: the one-shot level did not load; the scene has no board");
            return;
        }
        Level::LevelLoadedEvent e;
        // The event carries the player's regular level number as it was at the scene's start,
        // while the level component below says -1.
        e.level = number;
        Ravi::Ecs::SendEvent(*w, e);
    };
    ecs::World& w = *world();
    const ecs::Entity entity = w.CreateEntity();
    Level::LevelDataComponent levelData;
    levelData.currentLevel = level;
    levelData.looping = false;
    levelData.level = -1;
    levelData.playedLevel = -1;
    levelData.originalIndex = 0;
    w.GetPool<Level::LevelDataComponent>().Set(entity, std::move(levelData));
    w.GetPool<Level::LevelStateComponent>().Set(entity, {});
    // The entity is complete before this point, because the announcement may come at once, as in
    // the last branch. In test mode the chosen level is not loaded; the test level is, if there is
    // one.
    if (!levelDatabase->isTest())
        level->Load(announce);
    else if (levelDatabase->testLevel)
        levelDatabase->testLevel->Load(announce);
    else
        announce(true);
}

void OneShotLevelSystem::OnUpdate(float) {
    if (!climb_) return;
    ecs::World& w = *world();
    const ecs::Entity entity = levels.FirstOrDefault();
    if (!entity) return;
    board::Level* level = w.GetPool<Level::LevelDataComponent>().Get(entity).currentLevel;
    auto& state = w.GetPool<Level::LevelStateComponent>().Get(entity).levelState;
    for (const auto& e : Ravi::Ecs::ListenEvent<Level::LevelStartedEvent>(w)) {
        (void)e;
        state = Level::LevelState::Started;
        w.GetPool<Level::StartTimerComponent>().Add(w.CreateEntity());
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<Level::LevelSuccessEvent>(w)) {
        (void)e;
        // The player's regular level stays: a one-shot level is played beside the sequence.
        state = Level::LevelState::Finish;
        resultTaken_ = true;
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<Level::LevelFailEvent>(w)) {
        (void)e;
        state = Level::LevelState::Finish;
        resultTaken_ = true;
    }
    const auto& data = dataManager->GameData;
    for (const auto& e : Ravi::Ecs::ListenEvent<Level::LevelEndEvent>(w)) {
        (void)e;
        // Leave sets leaving_, so the level is disposed once even when end, restart and home
        // events arrive in the same update.
        if (!leaving_ && level) level->Dispose();
        // With the home screen enabled and a first home level of 10, health 2 at level 8 goes on
        // to the main scene; health 1, or level 11, goes home.
        const bool nextLevel =
            !Ravi::RemoteManager::HomeEnabled() ||
            (data.currentHealth > 1 && data.level <= Ravi::RemoteManager::FirstHomeOpenLevel());
        Leave(!nextLevel);
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<Level::LevelRestartEvent>(w)) {
        (void)e;
        if (!leaving_ && level) level->Dispose();
        Leave(false);
    }
    for (const auto& e : Ravi::Ecs::ListenEvent<Level::GoHomeEvent>(w)) {
        (void)e;
        if (!leaving_ && level) level->Dispose();
        Leave(true);
    }
    // The tap only sends the event; the state changes when the loop above reads it.
    if (inputData && inputData->mouseButtonDown && !inputData->IsOnUI() &&
        state == Level::LevelState::NotStarted)
        Ravi::Ecs::SendEvent(w, Level::LevelStartedEvent{});
}

void OneShotLevelSystem::Leave(bool toHome) {
    if (leaving_) return;
    leaving_ = true;
    // A started level that was not won is a loss, booked at the next scene's start: after it, and
    // off a one-shot step, the next game scene plays the regular level again.
    const auto& data = dataManager->GameData;
    // The loss needs its own test: the player is not yet eliminated in the record, so
    // StaysOnOneShotStep can still answer true here.
    const bool lost = data.lastLevelGiveUp;
    if (lost || !StaysOnOneShotStep(data.treasureClimbData, *climb_))
        frame::GameMode::GameModeType = frame::GameModeType::Normal;
    Level::SceneLoader::AsyncLoad(toHome ? levelDatabase->homeSceneName : levelDatabase->mainSceneName);
    world()->SetUpdateEnabled(false);
}

void OneShotLevelSystem::Dispose() {
    loadToken_.reset();
}

// ---- the start banner ----

void TreasureClimbInGameSystem::OnAwake() {
    ecs::World& w = *world();
    // Collected first and marked afterwards, so no components are added while the query is being
    // walked.
    std::vector<ecs::Entity> gone;
    labels.ForEach([&](ecs::Entity e, ui::LevelTextComponent&) { gone.push_back(e); });
    for (ecs::Entity e : gone)
        w.GetPool<Level::DestroyComponent>().Set(e, {0.f});
    w.GetPool<SendOneShotLevelInGameNotificationComponent>().Set(w.CreateEntity(), {0.5f});
}

void TreasureClimbInGameSystem::OnUpdate(float deltaTime) {
    ecs::World& w = *world();
    std::vector<ecs::Entity> due;
    sends.ForEach([&](ecs::Entity e, SendOneShotLevelInGameNotificationComponent& send) {
        // The request goes out on the update after the delay has run down. With steps of 0.25 s,
        // 0.5 falls to 0.25, then to 0, and the third update sends it.
        if (send.delay > 0)
            send.delay -= deltaTime;
        else
            due.push_back(e);
    });
    for (ecs::Entity e : due) {
        // Removed even without a prefab holder, so the banner is tried once only.
        w.RemoveEntity(e);
        if (prefabHolder)
            w.GetPool<ui::RequestInGameNotificationComponent>().Set(
                w.CreateEntity(), {prefabHolder->treasureClimbPrefabs.inGameNotificationPrefab});
    }
}

} // namespace GameEvents::TreasureClimb
