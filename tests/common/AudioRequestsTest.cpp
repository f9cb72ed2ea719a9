/*
 * Checks that requesting a sound creates a separate entity per call, with the sound kind in one
 * component pool and the pitch step in another, and that chosen kinds keep fixed integer values.
 */
#include "common/audio/AudioRequests.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

TEST(AudioRequests, EachRequestIsANewEntityAndOnlyThePitchedOneCarriesThePitchStep) {
    auto world = ecs::World::Create("w");
    const ecs::Entity plain = common::RequestAudio(*world, common::AudioType::ChainBreak);
    const ecs::Entity pitched = common::RequestPitchedAudio(*world, common::AudioType::ParticleFinished);
    ASSERT_NE(plain, pitched);
    auto& triggers = world->GetPool<common::AudioTriggerComponent>();
    auto& pitch = world->GetPool<common::IncreasePitchComponent>();
    EXPECT_EQ(triggers.Get(plain).type, common::AudioType::ChainBreak);
    EXPECT_EQ(triggers.Get(pitched).type, common::AudioType::ParticleFinished);
    EXPECT_FALSE(pitch.Has(plain));
    EXPECT_TRUE(pitch.Has(pitched));
}

TEST(AudioRequests, KindsKeepTheirStoredNumbers) {
    // The casts pin the integers themselves, so a kind inserted ahead of one of these shifts it
    // and fails here.
    EXPECT_EQ(static_cast<int>(common::AudioType::ScrewClickedSuccess), 0);
    EXPECT_EQ(static_cast<int>(common::AudioType::ShutterSwitch), 4);
    EXPECT_EQ(static_cast<int>(common::AudioType::ParticleFinished), 10);
    EXPECT_EQ(static_cast<int>(common::AudioType::PanelBreak), 11);
}

} // namespace
