/*
 * Finds reward and chest assets by kind through tables of list positions instead of searching the
 * lists. LoadFromFile reads a list and runs Init, which fills the table; Get turns a kind into a
 * pointer to its entry, or null. The tables hold positions, so a list changed directly needs Init
 * again before the next Get. The pointers lead into the vectors and go stale when those are
 * reloaded or reallocated.
 */
#include "common/json/JsonAssetFile.h"
#include "common/rewards/RewardTypes.h"
#include "common/rewards/RewardUtility.h"
#include "engine/Log.h"

namespace Reward {
namespace {

// Fills lookup from the list's keys in list order; a key listed again is logged and skipped.
template <class List, class Key, std::size_t N>
void BuildLookup(const List& list, Key key, std::array<int, N>& lookup,
                 std::span<const std::string_view> names, const char* who) {
    lookup.fill(-1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A negative key turns into a huge number here, so the one k >= N test drops it along with
        // keys past the end.
        const auto k = static_cast<std::size_t>(key(list[i]));
        if (k >= N) continue;
        if (lookup[k] >= 0) {
            engine::Log::Error(std::string(who) + ": " +
                               (k < names.size() ? std::string(names[k]) : std::to_string(k)) +
                               " is listed twice; the first entry counts");
            continue;
        }
        lookup[k] = static_cast<int>(i);
    }
}

template <class T, std::size_t N>
const T* Find(const std::vector<T>& list, const std::array<int, N>& lookup, std::size_t k) {
    // k is checked first, so lookup is never read out of range.
    return k < N && lookup[k] >= 0 ? &list[static_cast<std::size_t>(lookup[k])] : nullptr;
}

} // namespace

common::JsonTemplateRef RewardSO::GetParticleProvider(ParticleType particleType) const {
    for (const ParticleData& d : particleDataList)
        if (d.particleType == particleType) return d.particleProvider;
    return nullptr;
}

float RewardSO::IconAspectRatio() const {
    // A 128 x 128 icon with borders 32, 0, 32, 0 leaves 64 x 128 and gives 0.5.
    const float w = iconSize.x - iconBorder[0] - iconBorder[2];
    const float h = iconSize.y - iconBorder[1] - iconBorder[3];
    return w > 0 && h > 0 ? w / h : 1.f;
}

RewardHolder& RewardHolder::Init() {
    BuildLookup(
        rewardList, [](const RewardSO& r) { return r.type; }, lookup_, Ravi::kItemTypeNames, "RewardHolder");
    return *this;
}

const RewardSO* RewardHolder::Get(Ravi::ItemType type) const {
    return Find(rewardList, lookup_, static_cast<std::size_t>(type));
}

bool RewardHolder::LoadFromFile(const std::string& file) {
    const bool read = common::ReadDesignerAsset(file, *this, "RewardHolder " + file);
    // Runs after a failed read too, so the lookup matches whatever the list now holds.
    Init();
    return read;
}

ChestHolder& ChestHolder::Init() {
    BuildLookup(
        chestList, [](const ChestSO& c) { return c.chestType; }, lookup_, kChestTypeNames, "ChestHolder");
    return *this;
}

const ChestSO* ChestHolder::Get(ChestType type) const {
    return Find(chestList, lookup_, static_cast<std::size_t>(type));
}

bool ChestHolder::LoadFromFile(const std::string& file) {
    const bool read = common::ReadDesignerAsset(file, *this, "ChestHolder " + file);
    Init();
    return read;
}

std::string RewardDataHolder::GetRewardText() const {
    return isChest() ? std::string() : RewardUtility::GetRewardText(rewardData);
}

std::string RewardDataHolder::GetRewardIcon() const {
    // A chest hides rewardData, even when the chest's icon is empty.
    if (chest) return chest->icon;
    return rewardData.reward ? rewardData.reward->icon : std::string();
}

} // namespace Reward
