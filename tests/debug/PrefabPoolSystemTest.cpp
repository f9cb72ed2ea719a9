/*
 * Checks pooling of template copies: the pool system keeps one pool per template, and a pool hands
 * copies out, takes them back and holds only a limited number idle. The fixture loads a scene and
 * makes it active before parsing the coin template, and each test then builds its own pool system.
 * A copy released past the limit is gone only after the engine has stepped a frame, so the release
 * test steps one before it looks.
 */
#include "debug/console/PrefabPoolSystem.h"
#include "support/LogCapture.h"
#include "support/SceneStartSupport.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using debugtools::PoolData;
using debugtools::PrefabPoolSystem;

// The registry in a scene of its own; nothing of the game registers it.
class PrefabPool : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        scene = LoadScene("pool", R"({"name": "Root"})");
        engine::SceneManager::SetActiveScene(scene);
        coin = engine::Template::Parse(R"({"objects": [{"name": "Coin"}]})", "prefabs/coin.json");
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    engine::Scene* scene = nullptr;
    std::shared_ptr<const engine::Template> coin;
};

TEST_F(PrefabPool, OnePoolPerTemplateUnderItsHolderAndASecondAskGetsTheSame) {
    PrefabPoolSystem pools;
    ASSERT_NE(pools.poolHolder(), nullptr);
    EXPECT_EQ(pools.poolHolder()->gameObject().name(), "PoolHolder");
    EXPECT_FALSE(pools.PoolExists(coin));
    EXPECT_EQ(pools.GetPool(coin), nullptr);

    PoolData& pool = pools.CreatePool(coin, 4, 2);
    EXPECT_TRUE(pools.PoolExists(coin));
    EXPECT_EQ(pools.GetPool(coin), &pool);
    ASSERT_NE(pool.parent(), nullptr);
    EXPECT_EQ(pool.parent()->gameObject().name(), "coin pool holder*");
    EXPECT_EQ(pool.parent()->parent(), pools.poolHolder());

    LogCapture log;
    // The sizes 9 and 9 differ from the 4 and 2 of the first call, yet the existing pool comes
    // back and the repeat is only logged.
    EXPECT_EQ(&pools.CreatePool(coin, 9, 9), &pool);
    EXPECT_TRUE(log.Contains("Pool of the prefab: coin exists!"));

    engine::GameObject* own = engine::GameObject::Create("Own");
    auto gem = engine::Template::Parse(R"({"objects": [{"name": "Gem"}]})", "prefabs/gem.json");
    EXPECT_EQ(pools.CreatePool(gem, 1, 1, &own->transform()).parent(), &own->transform())
        << "a given parent is used";
}

TEST_F(PrefabPool, GetReusesReleasedCopiesUpToTheLimitAndRefusesADoubleRelease) {
    PrefabPoolSystem pools;
    PoolData& pool = pools.CreatePool(coin, 2, 1);
    engine::GameObject* a = pool.Get();
    engine::GameObject* b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), pool.parent());

    pool.Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.countInactive(), 1u);
    {
        LogCapture log;
        // The idle count must stay at one here: if the same copy were stored twice, two later
        // calls to Get could hand it to two users.
        pool.Release(a);
        EXPECT_TRUE(log.Contains("released twice"));
        EXPECT_EQ(pool.countInactive(), 1u);
    }
    // The handle is taken while the object still lives, because the plain pointer b must not be
    // used once the object is destroyed.
    const engine::Handle<engine::GameObject> over(b);
    pool.Release(b); // past the limit of one kept copy: destroyed
    EXPECT_EQ(pool.countInactive(), 1u);
    engine->StepFrame();
    EXPECT_FALSE(over.Get());

    EXPECT_EQ(pool.Get(), a) << "the kept copy comes back";
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.countInactive(), 0u);
}

} // namespace
