#pragma once
#include "common/items/ItemType.h"
#include "common/json/JsonFields.h"
#include "ecs/ravi/Injection.h"
#include "engine/Math.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The vocabulary of rewards everywhere in the game: an asset per item kind with its icon and its
// particle templates, an asset per chest look, the registries that find them, and the reward line.
namespace Reward {

// Which style of burst a particle template flies.
enum class ParticleType { Normal = 0, DynamicReward = 1 };
inline constexpr std::array<std::string_view, 2> kParticleTypeNames{"Normal", "DynamicReward"};

enum class ChestType {
    Green = 0,
    Silver = 1,
    Pink = 2,
    Blue = 3,
    Heart = 4,
    BlueStriped = 5,
    BluePink = 6,
    PurpleGem = 7,
    Rainbow = 8,
    Snake = 9,
    Spiky = 10
};
inline constexpr std::array<std::string_view, 11> kChestTypeNames{
    "Green",    "Silver",    "Pink",    "Blue",  "Heart", "BlueStriped",
    "BluePink", "PurpleGem", "Rainbow", "Snake", "Spiky"};

} // namespace Reward

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Reward::ParticleType> =
    Reward::kParticleTypeNames;
template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<Reward::ChestType> =
    Reward::kChestTypeNames;

namespace Reward {

// One item kind: its icon and the burst templates that fly it to its counter.
struct RewardSO {
    struct ParticleData {
        common::JsonTemplateRef particleProvider; // a template with a RewardParticleProvider
        ParticleType particleType = ParticleType::Normal;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("particleProvider", s.particleProvider);
            v("particleType", s.particleType);
        }
    };

    static constexpr std::string_view kJsonKey = "type"; // an entry without one is skipped
    Ravi::ItemType type = Ravi::ItemType::Coin;
    std::string icon;                  // picture (asset path)
    engine::Vec2 iconSize{128, 128};   // the picture's size in its pixels
    std::array<float, 4> iconBorder{}; // its nine-slice border: left, bottom, right, top
    std::vector<ParticleData> particleDataList;

    // The template of the first entry of that style; null without one.
    common::JsonTemplateRef GetParticleProvider(ParticleType particleType) const;
    // The icon's width without its left and right borders over its height without the bottom
    // and top ones; 1 for a picture with nothing left between its borders.
    float IconAspectRatio() const;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("type", s.type);
        v("icon", s.icon);
        v("iconSize", s.iconSize);
        v("iconBorder", s.iconBorder);
        v("particleDataList", s.particleDataList);
    }
};

// One chest look.
struct ChestSO {
    static constexpr std::string_view kJsonKey = "chestType"; // an entry without one is skipped
    ChestType chestType = ChestType::Green;
    std::string icon;                      // picture (asset path)
    common::JsonTemplateRef chestUIObject; // shown inside a chest reward popup (ChestUIObject)

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("chestType", s.chestType);
        v("icon", s.icon);
        v("chestUIObject", s.chestUIObject);
    }
};

// One reward line: the item kind (through its asset) and the amount in the item's unit (minutes
// for infinite lives). A line whose asset is missing names no kind and grants nothing.
struct RewardData {
    const RewardSO* reward = nullptr;
    int rewardAmount = 0;
};

// The assets of every item kind, found by kind. Registered for injection by both installers.
class RewardHolder final : public Ravi::Ecs::Injectable {
public:
    std::vector<RewardSO> rewardList;

    // Builds the lookup in list order; of a kind listed twice the first counts (logged).
    RewardHolder& Init();
    // Null when the kind is not listed.
    const RewardSO* Get(Ravi::ItemType type) const;
    bool LoadFromFile(const std::string& file);

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("rewardList", s.rewardList); }

private:
    std::array<int, common::kEnumCount<Ravi::ItemType>> lookup_{-1, -1, -1, -1, -1, -1, -1};
};

// The assets of every chest look, found by look.
class ChestHolder final : public Ravi::Ecs::Injectable {
public:
    std::vector<ChestSO> chestList;

    ChestHolder& Init();
    const ChestSO* Get(ChestType type) const;
    bool LoadFromFile(const std::string& file);

    template <class Self, class V> static void Fields(Self& s, V&& v) { v("chestList", s.chestList); }

private:
    std::array<int, kChestTypeNames.size()> lookup_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// One slot of an event step: a chest with its contents, or a single reward.
struct RewardDataHolder {
    const ChestSO* chest = nullptr;
    std::vector<RewardData> chestRewards;
    RewardData rewardData;

    bool isChest() const { return chest != nullptr; }
    // Empty for a chest.
    std::string GetRewardText() const;
    // The chest's icon, else the reward's; empty when neither names one.
    std::string GetRewardIcon() const;
};

} // namespace Reward
