/*
 * Holds the spin event's reward sectors, checks them, draws one by weight and works out the
 * wheel's angles. Validation and the draw belong together: the draw adds the weights in plain ints
 * and relies on the limits checked beforehand. The drawn index then serves both to look up the
 * reward and to find the angle where the wheel must stop. The wheel functions keep no state; the
 * caller holds the shown angle and the last tick between frames.
 */
#include "events/spin/Spin.h"

#include "common/data/DataManager.h"
#include "ecs/framework/World.h"
#include "engine/Random.h"
#include "events/spin/SpinComponents.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace GameEvents::Spin {

namespace {

template <class T>
void ReadField(const common::Json& document, const char* key, T& out, const common::JsonPath& path) {
    // An absent key leaves the field at its current value; the extended path lets the reader name
    // the exact field.
    if (const auto it = document.find(key); it != document.end()) common::ReadJson(*it, out, path.Key(key));
}

} // namespace

const Ravi::IGameEventData& Spin::GetEventData(Ravi::DataManager& dataManager) const {
    // Bound again on each call to the given manager's record. The returned reference is to this
    // one shared member, so a later call with another manager redirects it too.
    data_.Bind(&dataManager.GameData.spinEventData);
    return data_;
}

void Spin::SetEventComponent(ecs::World& world, ecs::Entity entity) const {
    // The component keeps a pointer to this object, which must therefore outlive it.
    world.GetPool<SpinEventComponent>().Set(entity, {this});
}

bool Spin::IsShowFailContent(Ravi::DataManager&) const {
    return false;
}

void Spin::ReadOwnFields(const common::Json& document, const common::JsonPath& path) {
    ReadField(document, "changeRewardDataList", changeRewardDataList, path);
    ReadField(document, "iconPrefab", iconPrefab, path);
}

void Spin::Validate(Ravi::GameEventValidation& validation, Ravi::TimeSpan loopLength) const {
    GameEventSO::Validate(validation, loopLength);
    validation.RequireNotEmpty("changeRewardDataList", changeRewardDataList.size());
    // The wheel is drawn with room for a reward per sector; two sectors make no wheel.
    if (!changeRewardDataList.empty() && (SectorCount() < 3 || SectorCount() > 12))
        validation.Refuse("changeRewardDataList",
                          "a wheel needs 3 to 12 sectors, has " + std::to_string(SectorCount()));
    // Summed in 64 bits so the total itself cannot wrap before it is compared with the int limit.
    // Negative weights count as 0, so they cannot hide an overflow.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < changeRewardDataList.size(); ++i) {
        const auto& sector = changeRewardDataList[i];
        const std::string field = "changeRewardDataList[" + std::to_string(i) + "]";
        if (sector.chance < 0) validation.Refuse(field + ".chance", "is negative");
        if (sector.rewardData.amount <= 0) validation.Refuse(field + ".rewardData.amount", "is not positive");
        total += std::max(0, sector.chance);
    }
    if (total > std::numeric_limits<int>::max())
        validation.Refuse("changeRewardDataList", "the chances overflow");
}

int IndexForDraw(std::span<const int> chances, int r) {
    std::int64_t sum = 0;
    // With chances 10, 0 and 30 the running sums are 10, 10 and 40: a draw of 9 gives sector 0, a
    // draw of 10 gives sector 2, and the zero-weight sector is never reached.
    for (std::size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

int Spin::GetRandomIndex() const {
    std::vector<int> chances;
    chances.reserve(changeRewardDataList.size());
    // A plain int is enough only for a list that passed Validate, which refuses totals above the
    // int limit.
    int total = 0;
    for (const auto& sector : changeRewardDataList) {
        chances.push_back(sector.chance);
        total += sector.chance;
    }
    return IndexForDraw(chances, engine::Random::Range(0, total));
}

Reward::RewardData Spin::RewardAt(int index, const Reward::RewardHolder* rewards) const {
    if (index < 0 || index >= SectorCount()) return {};
    const auto& line = changeRewardDataList[static_cast<std::size_t>(index)].rewardData;
    return {rewards ? rewards->Get(line.type) : nullptr, line.amount};
}

namespace Wheel {

float SectorAngle(int sectorCount) {
    return sectorCount > 0 ? 360.f / static_cast<float>(sectorCount) : 360.f;
}

float Normalized(float angle) {
    // fmod keeps the sign of its input, so -90 stays -90 here and the next line lifts it to 270.
    const float a = std::fmod(angle, 360.f);
    return a < 0 ? a + 360.f : (a >= 360.f ? 0.f : a);
}

float TargetAngle(float shownAngle, int index, int minTurnCount, int sectorCount) {
    const float start = Normalized(shownAngle);
    const float sector = static_cast<float>(index) * SectorAngle(sectorCount);
    // With 8 sectors, a shown angle of 400, index 1 and 2 turns, start is 40 and the sector lies
    // at 45, giving 40 + 720 + 5 = 765, which is 45 after two full turns. Normalizing the last
    // step keeps the wheel from turning back.
    return start + static_cast<float>(std::max(0, minTurnCount)) * 360.f + Normalized(sector - start);
}

int SectorAt(float angle, int sectorCount) {
    if (sectorCount <= 0) return 0;
    const int nearest = static_cast<int>(std::lround(Normalized(angle) / SectorAngle(sectorCount)));
    // The modulo closes the circle: with 8 sectors, 350 degrees rounds to 8, which is sector 0
    // again.
    return nearest % sectorCount;
}

bool ArrowTick(float angle, float& lastTick, int sectorCount) {
    const float sector = SectorAngle(sectorCount);
    if (angle <= lastTick + sector) return false;
    // Moves by one sector rather than to the current angle, so boundaries skipped in a fast frame
    // are ticked off in later calls. With 8 sectors and lastTick at -22.5, the first tick needs an
    // angle above 22.5.
    lastTick += sector;
    return true;
}

} // namespace Wheel

std::string DailyText(int dailyRewardCount, int spinCount) {
    // The floor keeps the count from going negative: 5 spins against a limit of 3 show 0/3.
    return "Daily available : " + std::to_string(std::max(0, dailyRewardCount - spinCount)) + "/" +
           std::to_string(dailyRewardCount);
}

void RegisterSpinTypes() {
    Ravi::RegisterGameEventKind("Spin", [] { return std::make_unique<Spin>(); });
}

} // namespace GameEvents::Spin
