#pragma once
#include "support/SceneStartSupport.h"

#include "common/data/DataManager.h"
#include "engine/Template.h"
#include "services/ads/AdsWrapper.h"
#include "services/ads/FakeAds.h"

#include <memory>

// A scene with the fake advertisement back end (the run's --ads fake) and its menu and a data manager on the
// default world; the test makes its AdsWrapper once the run's options (the rewarded answer) are set.
class FakeAdsSceneTest : public SceneStartTest {
protected:
    void SetUp() override {
        SceneStartTest::SetUp();
        LoadScene("game", R"({"id": "x", "name": "Empty"})");
        // The fake screens driven directly; the ad kit has its own tests.
        common::LaunchOptions::Current().adsBackEnd = common::AdsBackEnd::Fake;
        world = ecs::World::Create("Default World");
        dataManager = std::make_unique<Ravi::DataManager>(*world, false);
        fakeAds.fakeAdsMenu = engine::Template::Load("prefabs/ads/fakeAdsMenu.json");
        ASSERT_TRUE(fakeAds.fakeAdsMenu);
    }
    void TearDown() override {
        wrapper.reset();
        dataManager.reset();
        world.reset();
        engine::SceneManager::UnloadAll();
        SceneStartTest::TearDown();
    }
    std::unique_ptr<services::AdsWrapper> Make(bool canShowBanner = true) {
        return std::make_unique<services::AdsWrapper>(&fakeAds, *dataManager, canShowBanner);
    }

    Ads::FakeAdsSO fakeAds;
    std::unique_ptr<ecs::World> world;
    std::unique_ptr<Ravi::DataManager> dataManager;
    std::unique_ptr<services::AdsWrapper> wrapper;
};
