#pragma once
#include "common/json/JsonFields.h"
#include "common/json/JsonRemoteAsset.h"
#include "common/prices/ProgressionModel.h"
#include "ecs/ravi/Injection.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// What a coin price is for.
enum class PriceType { Hammer3X = 0, BonusSlot3X = 1, BonusModule3X = 2, BonusSlotSingle = 3, Gift = 4 };
inline constexpr std::array<std::string_view, 5> kPriceTypeNames{"Hammer3X", "BonusSlot3X", "BonusModule3X",
                                                                 "BonusSlotSingle", "Gift"};

} // namespace common

template <>
inline constexpr std::span<const std::string_view> common::kEnumNames<common::PriceType> =
    common::kPriceTypeNames;

namespace common {

// The designer's coin prices: the price of each price type, the starting coins, the level-end
// reward (plain or by level), the continue costs by attempt and the cost of a lives refill. Read
// from its asset, then overwritten at every scene start from the remote document (instance()).
class PriceList final : public Ravi::Ecs::Injectable, public Ravi::JsonRemoteAsset<PriceList> {
public:
    // Only type and price are used.
    struct PriceModule {
        static constexpr std::string_view kJsonKey = "type"; // an entry without one is skipped
        PriceType type = PriceType::Hammer3X;
        bool progressionModel = false;
        int price = 0;
        std::optional<TableBasedProgression> pModel;

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("type", s.type);
            v("progressionModel", s.progressionModel);
            v("price", s.price);
            v("pModel", s.pModel);
        }
    };

    static inline const std::vector<int> kDefaultContinueCost{250};
    static inline const std::vector<int> kDefaultContinueBombCost{100};

    std::vector<PriceModule> prices;
    int initialMoney = 100;
    bool progressionModel = false;
    int levelEndReward = 50;
    std::optional<TableBasedProgression> levelEndRewardModel;
    std::vector<int> levelContinueCost = kDefaultContinueCost;
    std::vector<int> levelContinueBombCost = kDefaultContinueBombCost;
    int lifeRefillCost = 500;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("prices", s.prices);
        v("initialMoney", s.initialMoney);
        v("progressionModel", s.progressionModel);
        v("levelEndReward", s.levelEndReward);
        v("levelEndRewardModel", s.levelEndRewardModel);
        v("levelContinueCost", s.levelContinueCost);
        v("levelContinueBombCost", s.levelContinueBombCost);
        v("lifeRefillCost", s.lifeRefillCost);
    }

    // Reads the designer asset; false (logged) when the file is not usable, the code defaults then
    // stay. Its problems are logged; an empty continue list takes the code default, and of a price
    // type listed twice the first entry counts.
    bool LoadFromFile(const std::string& file);

    // Overwrites the fields from the remote price list (RemoteManager::PriceList()) and rebuilds
    // the lookup; what both installers register at every scene start.
    PriceList& instance();
    // The same from a given remote text. A document that parses but breaks a rule of Problems
    // is refused whole: the asset's values stay, with a log line naming what was wrong.
    PriceList& Prepare(std::string_view remoteText);

    // What makes a price list unusable: a negative price or continue cost or life refill, an empty
    // continue list, a price type listed twice, a level-end model missing (or without values)
    // while the flag asks for one. Empty when there is nothing wrong.
    static std::vector<std::string> Problems(const PriceList& list);

    // The price of a type; 0 for a type that is not listed.
    int Get(PriceType type) const;
    // Entry count of the list (the last one past its end, the first for a negative count).
    int GetLevelContinueCost(int count) const;
    int GetLevelContinueBombCost(int count) const;
    // levelEndReward, or with the flag the model's value for level - 1, truncated toward zero.
    int GetLevelReward(int level) const;

private:
    void Repair(std::string_view who);
    void RebuildLookup();

    std::array<int, kPriceTypeNames.size()> lookup_{-1, -1, -1, -1, -1}; // index into prices
};

} // namespace common
