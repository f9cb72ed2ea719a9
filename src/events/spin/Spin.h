#pragma once
#include "common/events/GameEventSO.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"

#include <span>
#include <string>
#include <vector>

// The spin wheel: a rewarded video turns a wheel of reward sectors, which stops on a sector drawn
// by weight; a run of the event allows a fixed number of spins.
namespace GameEvents::Spin {

class Spin final : public Ravi::GameEventSO {
public:
    // One sector, in wheel order: what it pays (an item kind and an amount) and its draw weight.
    struct ChangeRewardData {
        Ravi::PendingItem rewardData;
        int chance = 0;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("rewardData", s.rewardData);
            v("chance", s.chance);
        }
    };

    std::vector<ChangeRewardData> changeRewardDataList;
    common::JsonTemplateRef iconPrefab;

    const Ravi::IGameEventData& GetEventData(Ravi::DataManager& dataManager) const override;
    void SetEventComponent(ecs::World& world, ecs::Entity entity) const override;
    bool IsShowFailContent(Ravi::DataManager& dataManager) const override;
    void Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const override;
    void ReadOwnFields(const common::Json& document, const common::JsonPath& path) override;

    // The weighted draw on the engine's seeded generator.
    int GetRandomIndex() const;
    // Sector i's reward resolved against the reward assets (no asset: a line that names none).
    Reward::RewardData RewardAt(int index, const Reward::RewardHolder* rewards) const;
    int SectorCount() const { return static_cast<int>(changeRewardDataList.size()); }

private:
    mutable Ravi::SavedGameEventData<Ravi::SpinEventData> data_;
};

// The sector a draw r in [0, sum of chances) falls in: the first whose running sum exceeds r;
// 0 when none does (every chance 0, or no sectors).
int IndexForDraw(std::span<const int> chances, int r);

// The wheel's arithmetic: N sectors of 360 / N degrees, sector i laid out at i * 360 / N; the
// wheel shows -angle, so reaching angle i * 360 / N puts sector i under the pointer at the top.
namespace Wheel {
float SectorAngle(int sectorCount);
// The angle of a spin's end: at least minTurnCount whole turns past the angle shown now (taken
// in [0, 360)), then on to sector index.
float TargetAngle(float shownAngle, int index, int minTurnCount, int sectorCount);
// An angle taken into [0, 360).
float Normalized(float angle);
// The sector under the pointer at angle (the nearest sector centre).
int SectorAt(float angle, int sectorCount);
// The pointer ticks once per sector boundary the wheel passes (boundaries lie half a sector from
// each centre), at most once a frame: true when angle is past the boundary after lastTick, which
// then moves on by a sector. A spin starts with lastTick half a sector behind its start.
bool ArrowTick(float angle, float& lastTick, int sectorCount);
} // namespace Wheel

// The spins-left text: "Daily available : 2/3".
std::string DailyText(int dailyRewardCount, int spinCount);

void RegisterSpinTypes();

} // namespace GameEvents::Spin
