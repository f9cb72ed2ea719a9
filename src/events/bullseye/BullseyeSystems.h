#pragma once
#include "events/bullseye/Bullseye.h"
#include "events/bullseye/BullseyeComponents.h"
#include "events/bullseye/BullseyeSave.h"
#include "events/framework/ScoreBoardSystems.h"

// The Bullseye's board in both scenes: first-try wins scoring, the streak lost by a level left
// unwon, the simulated users arriving and playing on the clock, and the in-level note.
namespace GameEvents::Bullseye {

// What the score-board kit needs to know of the Bullseye.
struct BullseyeTraits {
    using Asset = Bullseye;
    using EventComponent = BullseyeComponent;
    using SendNote = SendBullseyeInGameNotificationComponent;
    using NoteComponent = BullseyeInGameNotificationComponent;
    using NoteInit = BullseyeInGameNotificationInitComponent;
    static constexpr Ravi::GameEventType kType = Ravi::GameEventType::Bullseye;

    static const Bullseye* AssetOf(const BullseyeComponent& own) { return own.bullseye; }
    static Ravi::BullseyeData& Record(Ravi::DataManager& dataManager) { return dataManager.GameData.bullseyeData; }
    static void Join(Ravi::DataManager& dataManager, Ravi::DateTime finishTime) {
        dataManager.Bullseye().JoinEvent(finishTime);
    }
    static const Ravi::TemplateRef& NotePrefab(const Ravi::PrefabHolder& prefabs) {
        return prefabs.bullseyePrefabs.inGameNotificationPrefab;
    }
    // Only a first try can score, so only then is the note worth showing.
    static bool ShowsNote(const Ravi::BullseyeData& record) { return record.isFirstTry; }
    static void FillNote(const BullseyeInGameNotificationComponent& note, const Bullseye& bullseye,
                         const Ravi::BullseyeData& record);
};

class BullseyeDataUpdaterSystem final : public Ravi::ScoreBoard::DataUpdaterSystem<BullseyeTraits> {};
class BullseyeDummyPlayerSystem final : public Ravi::ScoreBoard::DummyPlayerSystem<BullseyeTraits> {};
class BullseyeInGameNotificationSystem final
    : public Ravi::ScoreBoard::InGameNotificationSystem<BullseyeTraits> {};

} // namespace GameEvents::Bullseye
