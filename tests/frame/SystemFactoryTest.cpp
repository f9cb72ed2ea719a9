#include "frame/groups/SystemFactory.h"
#include "frame/GroupCheck.h"

#include "engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace inner {
struct PlainSystem : ecs::ISystem {};
} // namespace inner

struct FlagSystem : ecs::ISystem {
    explicit FlagSystem(bool on) : isHomeScene(on) {}
    bool isHomeScene;
};

TEST(SystemFactory, NamesASystemByItsClassWithoutNamespaces) {
    EXPECT_EQ(frame::SystemName(inner::PlainSystem{}), "PlainSystem");
}

TEST(SystemFactory, PassesTheConstructorArgumentAndMakesNothingUnregistered) {
    frametest::ScopedFactories factories;
    factories.Set("FlagSystem", [](std::string_view arg) {
        return std::make_unique<FlagSystem>(arg == "isHomeScene=true");
    });
    auto on = frame::SystemFactory::Create("FlagSystem", "isHomeScene=true");
    auto off = frame::SystemFactory::Create("FlagSystem", "isHomeScene=false");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(static_cast<FlagSystem&>(*on).isHomeScene);
    EXPECT_FALSE(static_cast<FlagSystem&>(*off).isHomeScene);
    EXPECT_EQ(frame::SystemFactory::Create("NoSuchSystem", ""), nullptr);
}

// Misuse is logged and the game carries on: an argument given to a parameterless system, a
// second registration under a name (the later one wins), a factory that makes nothing.
TEST(SystemFactory, LogsMisuseAndCarriesOn) {
    std::vector<std::string> logged;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { logged.emplace_back(t); });
    engine::Log::SetEnabled(true);
    frame::SystemFactory::Register("PlainSystem", [] { return std::make_unique<inner::PlainSystem>(); });
    frame::SystemFactory::Register("PlainSystem", [] { return std::make_unique<inner::PlainSystem>(); });
    EXPECT_NE(frame::SystemFactory::Create("PlainSystem", "isOneShot=true"), nullptr);
    frame::SystemFactory::Register("PlainSystem",
                                   [](std::string_view) { return std::unique_ptr<ecs::ISystem>(); });
    EXPECT_EQ(frame::SystemFactory::Create("PlainSystem", ""), nullptr);
    EXPECT_TRUE(frame::SystemFactory::Unregister("PlainSystem"));
    engine::Log::SetEnabled(false);
    engine::Log::SetSink(previous);
    EXPECT_THAT(logged,
                testing::ElementsAre(testing::HasSubstr("PlainSystem registered again"),
                                     testing::HasSubstr("takes no argument; 'isOneShot=true' ignored"),
                                     testing::HasSubstr("PlainSystem registered again"),
                                     testing::HasSubstr("the factory of PlainSystem made no system")));
    EXPECT_EQ(frame::SystemFactory::Find("PlainSystem"), nullptr);
}

} // namespace
