#include "common/data/DataManager.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "services/shop/IAPManager.h"
#include "services/shop/ShopComponents.h"
#include "support/HomeSceneSupport.h"
#include "support/LocalStoreSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The home screen on a Wednesday, when both fests and the City Offer run, over a local store
// that answers its start only after answerFrames frames.
class SellingPopups : public HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        Ravi::RaviDateTime::Initialise({.realtimeSinceStartup = [] { return 0.0; },
                                        .deviceUtcNow =
                                            [] {
                                                return Ravi::DateTime::FromParts(2026, 3, 4, 12, 0, 0, 0,
                                                                                 Ravi::DateTimeKind::Utc)
                                                    .value();
                                            }});
    }
    void TearDown() override {
        IAPManager::Reset();
        HomeSceneTest::TearDown();
    }
    void Start(const std::string& events, int answerFrames, const std::function<void(Ravi::Data&)>& edit) {
        Ravi::RemoteManager::LoadFromJsonText(R"({"home_enabled": true, "first_home_open_level": 0,
            "game_event_list08": ")" + events + R"("})");
        SaveProfileSeenWith([&](Ravi::Data& d) {
            d.level = 20;
            edit(d);
        });
        UseLocalStoreScript(R"({"answerFrames": )" + std::to_string(answerFrames) + "}");
        StartScene();
    }
    // The price labels asked for and not served yet, with their products.
    std::vector<std::pair<ecs::Entity, IAPProductID>> Asked() {
        std::vector<std::pair<ecs::Entity, IAPProductID>> asked;
        world->Commit();
        Ravi::Ecs::Query<services::IAPTextComponent, services::IAPTextSetIDComponent>(*world).ForEach(
            [&](ecs::Entity e, services::IAPTextComponent&, services::IAPTextSetIDComponent& id) {
                asked.emplace_back(e, id.id);
            });
        return asked;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
    static bool Shown(const engine::Handle<engine::Text>& t) {
        return t.Get() && t.Get()->gameObject().activeSelf();
    }
};

} // namespace

// Every selling popup asks for its prices: while the store has not answered, each paid label
// shows its placeholder instead of a price; once it answers, the store's price.
TEST_F(SellingPopups, PriceLabelsWaitWithTheirPlaceholderUntilTheStoreAnswers) {
    struct Case {
        const char* name;
        const char* events;
        std::size_t labels; // the paid rungs shown, or the offer's products
        std::function<void(Ravi::Data&)> edit;
    };
    const Case cases[] = {
        {"Cat Fest: one paid rung among the first three", "6", 1, [](Ravi::Data&) {}},
        {"Burger Fest: three paid rungs among the first six", "11", 3, [](Ravi::Data&) {}},
        {"the first City Offer", "5", 1, [](Ravi::Data&) {}},
        {"the Chose-One: three options and all of them", "7", 4,
         [](Ravi::Data& d) { d.cityOfferData.purchasedList = {2, 0, 0}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.events, 400, c.edit);
        std::vector<std::pair<ecs::Entity, IAPProductID>> asked;
        ASSERT_TRUE(StepUntil(300, [&] {
            asked = Asked();
            return asked.size() >= c.labels;
        })) << "labels asked: " << asked.size();
        Step(2);
        ASSERT_FALSE(IAPManager::GetInstance().IsInitialized()) << "the store answered too early for this test";
        EXPECT_EQ(Asked().size(), c.labels);
        for (const auto& [e, id] : asked) {
            const auto& label = world->GetPool<services::IAPTextComponent>().Get(e);
            EXPECT_TRUE(Shown(label.loading)) << "placeholder of " << static_cast<int>(id);
            EXPECT_FALSE(Shown(label.text)) << "price of " << static_cast<int>(id) << " before the store";
        }
        ASSERT_TRUE(StepUntil(400, [&] { return IAPManager::GetInstance().IsInitialized(); }));
        Step(2);
        for (const auto& [e, id] : asked) {
            const auto& label = world->GetPool<services::IAPTextComponent>().Get(e);
            EXPECT_FALSE(Shown(label.loading));
            ASSERT_TRUE(Shown(label.text));
            EXPECT_EQ(label.text.Get()->text, IAPManager::GetInstance().GetPriceText(id));
            EXPECT_NE(label.text.Get()->text, "$$$");
        }
        EXPECT_TRUE(Asked().empty());
    }
}
