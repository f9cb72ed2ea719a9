#include "common/audio/AudioRequests.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

TEST(AudioRequests, EachRequestIsANewEntityAndOnlyThePitchedOneCarriesThePitchStep) {
    auto world = ecs::World::Create("w");
    const ecs::Entity plain = RequestAudio(*world, AudioType::ChainBreak);
    const ecs::Entity pitched = RequestPitchedAudio(*world, AudioType::ParticleFinished);
    ASSERT_NE(plain, pitched);
    auto& triggers = world->GetPool<AudioTriggerComponent>();
    auto& pitch = world->GetPool<IncreasePitchComponent>();
    EXPECT_EQ(triggers.Get(plain).type, AudioType::ChainBreak);
    EXPECT_EQ(triggers.Get(pitched).type, AudioType::ParticleFinished);
    EXPECT_FALSE(pitch.Has(plain));
    EXPECT_TRUE(pitch.Has(pitched));
}

TEST(AudioRequests, KindsKeepTheirStoredNumbers) {
    EXPECT_EQ(static_cast<int>(AudioType::ScrewClickedSuccess), 0);
    EXPECT_EQ(static_cast<int>(AudioType::ShutterSwitch), 4);
    EXPECT_EQ(static_cast<int>(AudioType::ParticleFinished), 10);
    EXPECT_EQ(static_cast<int>(AudioType::PanelBreak), 11);
}

} // namespace
