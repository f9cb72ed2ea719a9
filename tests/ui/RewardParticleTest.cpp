#include "ui/rewardparticle/RewardParticleSystems.h"

#include "common/items/ItemsSave.h"
#include "common/rewards/RewardParticles.h"
#include "support/GameSceneSupport.h"
#include "ui/itemui/ItemUIComponents.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Reward;
using Ravi::ItemType;

namespace {

class RewardParticles : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Data().GameData.money = 400;
        const ecs::Entity view = world->CreateEntity(); // something on screen wants the coin counter
        world->GetPool<Ravi::ItemUIRequiredComponent>().Set(view, {{Ravi::ItemRequiredType::Coin}});
        ASSERT_TRUE(StepUntil(30, [&] { return CounterText() == "400"; })) << CounterText();
    }
    std::string CounterText() {
        std::string text = "(no counter)";
        world->Commit();
        Ravi::Ecs::Query<RewardParticleReceiverComponent>(*world).ForEach(
            [&](ecs::Entity, RewardParticleReceiverComponent& r) {
                if (r.type == ItemType::Coin && r.text.Get()) text = r.text.Get()->text;
            });
        return text;
    }
    // Grants the coins and flies them as bursts, then records what the counter shows each frame
    // until every burst has landed.
    std::vector<int> FlyCoins(std::vector<std::pair<int, int>> bursts) {
        for (const auto& [particles, coins] : bursts) {
            Data().Items().AddItem(ItemType::Coin, coins, "");
            Ravi::GameExtensions::CreateRewardParticle(*world, particles, coins, {0, 0, 0}, ItemType::Coin,
                                                       ParticleType::Normal);
        }
        std::vector<int> shown;
        Ravi::Ecs::Query<ItemTextBlockerComponent> blockers(*world);
        for (int i = 0; i < 600 && (i < 2 || !blockers.IsEmpty() || shown.back() != Data().GameData.money);
             ++i) {
            engine->StepFrame();
            shown.push_back(std::stoi(CounterText()));
            world->Commit();
        }
        return shown;
    }
};

// Each value once, in the order first shown.
std::vector<int> Steps(const std::vector<int>& shown) {
    std::vector<int> steps;
    for (int v : shown)
        if (steps.empty() || steps.back() != v) steps.push_back(v);
    return steps;
}

} // namespace

TEST_F(RewardParticles, TheCounterHoldsItsOldAmountThenCountsUpAsParticlesLandAndEndsExact) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> bursts; // particles, coins
        std::vector<int> steps;                  // every amount the counter may show, in order
        std::size_t atLeast;                     // amounts shown: it counts up, it does not jump to the end
    } cases[] = {
        {"100 coins in 10 particles",
         {{10, 100}},
         {400, 410, 420, 430, 440, 450, 460, 470, 480, 490, 500},
         4},
        {"3 coins in 3 particles", {{3, 3}}, {400, 401, 402, 403}, 2},
        {"7 coins in 2 particles: the fraction waits", {{2, 7}}, {400, 403, 407}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data().Items().AddItem(ItemType::Coin, 400 - Data().GameData.money, "");
        Step(2);
        const std::vector<int> steps = Steps(FlyCoins(c.bursts));
        // Particles landing in one frame count together, so some steps may be passed over.
        EXPECT_EQ(steps.front(), c.steps.front());
        EXPECT_EQ(steps.back(), c.steps.back());
        EXPECT_TRUE(std::includes(c.steps.begin(), c.steps.end(), steps.begin(), steps.end()))
            << "a shown amount that is no whole count of landed particles";
        EXPECT_GE(steps.size(), c.atLeast);
    }
}

// Both grants come before either burst is wired (two popups claimed by one tap): the count still
// starts from the old amount and never passes the new one.
TEST_F(RewardParticles, TwoBurstsToOneCounterDoNotResetItsCountAndTheExactAmountComesAfterBoth) {
    const std::vector<int> shown = FlyCoins({{5, 50}, {5, 50}});
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the count never goes back";
    EXPECT_EQ(shown.front(), 400);
    EXPECT_EQ(shown.back(), 500);
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 500);
}

TEST_F(RewardParticles, ABurstOfNoParticlesOrWithoutATemplateEndsAtOnceAndReleasesTheCounters) {
    enginetest::LogCapture log;
    Ravi::GameExtensions::CreateRewardParticle(*world, 0, 0, {}, ItemType::Coin, ParticleType::Normal);
    Ravi::GameExtensions::CreateRewardParticle(*world, 4, 40, {}, ItemType::Coin,
                                               ParticleType::DynamicReward);
    EXPECT_EQ(Count<ItemTextBlockerComponent>(), 2);
    Step(2);
    EXPECT_EQ(Count<ItemTextBlockerComponent>(), 0);
    EXPECT_EQ(Count<RewardParticleComponent>(), 0);
    EXPECT_TRUE(
        log.Contains("RewardParticleSpawnSystem: no particle template for Coin; the reward flies nothing"));
    Data().Items().AddItem(ItemType::Coin, 5, "");
    Step(2);
    EXPECT_EQ(CounterText(), "405") << "the coin change shows at once";
}

TEST_F(RewardParticles, ABurstWithoutACounterOfItsKindFliesAndIsRemovedWhenItEnds) {
    Ravi::GameExtensions::CreateRewardParticle(*world, 3, 3, {}, ItemType::NoAds, ParticleType::Normal);
    ASSERT_TRUE(StepUntil(5, [&] { return Count<ParticleTargetFoundComponent>() == 1; }));
    Ravi::Ecs::Query<ParticleTargetFoundComponent>(*world).ForEach(
        [](ecs::Entity, ParticleTargetFoundComponent& t) { EXPECT_FALSE(t.hasTarget); });
    EXPECT_TRUE(StepUntil(300, [&] { return Count<RewardParticleComponent>() == 0; }));
    EXPECT_EQ(Count<ItemTextBlockerComponent>(), 0);
    EXPECT_EQ(CounterText(), "400");
}

// A reward from the remote price list may be any number: the burst stays at the cap and still
// delivers every coin.
TEST_F(RewardParticles, AHugeBurstIsCappedAndStillCountsTheWholeAmount) {
    const int coins = 2'000'000;
    Data().Items().AddItem(ItemType::Coin, coins, "");
    Ravi::GameExtensions::CreateRewardParticle(*world, coins, coins, {0, 0, 0}, ItemType::Coin,
                                               ParticleType::Normal);
    Step(2);
    world->Commit();
    int bursts = 0;
    Ravi::Ecs::Query<RewardParticleComponent>(*world).ForEach([&](ecs::Entity, RewardParticleComponent& p) {
        ++bursts;
        EXPECT_EQ(p.particleCount, kMaxParticlesPerBurst);
        EXPECT_EQ(p.totalRewardAmount, coins);
        ASSERT_NE(p.particleEmitter.Get(), nullptr);
        EXPECT_EQ(p.particleEmitter.Get()->count, kMaxParticlesPerBurst);
    });
    EXPECT_EQ(bursts, 1);
    Ravi::Ecs::Query<ItemTextBlockerComponent> blockers(*world);
    ASSERT_TRUE(StepUntil(900, [&] {
        world->Commit();
        return blockers.IsEmpty();
    }));
    Step(2);
    EXPECT_EQ(CounterText(), std::to_string(400 + coins));
}
