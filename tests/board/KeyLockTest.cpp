/*
 * Plays a small level frame by frame and follows a key from the screw that carries it to the screw
 * it unlocks. The fixture loads the level, lets it settle, then finds the key entity and the lock
 * picture entity through components on the two screws. It does so before any tap, because those
 * components leave the screws during play. The tests then tap screws and read the results from the
 * component pools, the transforms and the recorded sounds and haptics.
 */
#include "support/BoardTestSupport.h"

#include "board/keylock/KeyLockComponents.h"
#include "board/keylock/KeyLockLook.h"
#include "board/keylock/KeyLockProviders.h"
#include "board/look/SortingLayers.h"
#include "board/motion/MotionComponents.h"
#include "board/slots/SlotComponents.h"
#include "ecs/ravi/tween/TweenSystems.h"

#include <cmath>

using namespace board;
using common::AudioType;
using common::HapticPreset;

namespace {

constexpr int kSettleFrames = 90;
constexpr float kFrame = 1.f / 60.f;
constexpr float kReach = 0.6f; // the key's flight, seconds

// k carries the key to the lock on q; both lie on one panel, 5 apart.
constexpr const char* kKeyLevel = R"({
  "format": 1,
  "boxes": [{"color": "Red", "slots": 2}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -3],
     "shape": {"type": "rect", "size": [8, 3]}, "screws": ["k", "q"]}],
  "screws": [
    {"id": "k", "color": "Red", "position": [-2.5, -3]},
    {"id": "q", "color": "Red", "position": [2.5, -3]}],
  "blockers": {"keys": [{"key": "k", "lock": "q"}]}
})";

class KeyOnBoard : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Ravi::Ecs::Tween::TweenPlugin::AddPlugin(); // the key flies on a tween
        settings.keyReachDuration = kReach;
        // Keys at (0, 0) and (1, 1) with slopes of 1 make the easing a straight line, so half the
        // time is half the way; the mid-flight check depends on it.
        settings.keyMoveCurve = engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
        Install(boardtest::MechanicsSystems());
        ASSERT_NE(Load(kKeyLevel), nullptr);
        Frames(kSettleFrames);
        keyScrew_ = Screw("k");
        locked_ = Screw("q");
        key_ = world->GetPool<ScrewKeyComponent>().Get(EntityOf(keyScrew_)).keyEntity;
        picture_ = world->GetPool<ScrewLockComponent>().Get(EntityOf(locked_)).lockImageEntity;
        // Drops what loading and settling recorded, since a test compares the whole haptics list
        // with an exact value.
        ClearRequests();
    }
    // Looks the transform up through the pool on each call, so it may be used only while key_ is
    // alive; the entity is gone once the lock opens.
    engine::Transform& KeyTransform() {
        return *world->GetPool<Ravi::Ecs::ViewRef<engine::Transform>>().Get(key_).Get();
    }
    KeySprite& Sprite() { return *world->GetPool<KeyComponent>().Get(key_).bodyRenderer.Get(); }

    engine::GameObject* keyScrew_ = nullptr;
    engine::GameObject* locked_ = nullptr;
    ecs::Entity key_{};
    ecs::Entity picture_{};
};

} // namespace

TEST_F(KeyOnBoard, TheKeySitsOnItsScrewAndTheLockOverTheLockedOne) {
    ASSERT_TRUE(world->IsAlive(key_));
    ASSERT_TRUE(world->IsAlive(picture_));
    EXPECT_EQ(KeyTransform().parent(), &keyScrew_->transform());
    EXPECT_EQ(Sprite().sortingOrder, 1000 + 101);
    EXPECT_FALSE(Sprite().single());
    EXPECT_EQ(world->GetPool<LockImageComponent>().Get(picture_).lockBodyRenderer->sortingOrder, 1000 + 108);
    EXPECT_TRUE(world->GetPool<KeyFlightComponent>().Has(key_)) << "the flight is made with the key";
}

TEST_F(KeyOnBoard, ALockedScrewTakesTheTapButDoesNotMove) {
    TapScrew("q");
    EXPECT_EQ(Haptics(), std::vector{HapticPreset::LightImpact});
    EXPECT_TRUE(Sounds().empty());
    // The red box still has both slots free, so only the lock holds q back.
    EXPECT_FALSE(Has<NewSlotFoundComponent>(locked_) || Has<PlacedOnColorSlotComponent>(locked_));
}

TEST_F(KeyOnBoard, TheKeyFliesOnItsCurveAndOpensTheLockTheFrameAfterItArrives) {
    const engine::Vec3 p1 = locked_->transform().position();
    TapScrew("k");
    int frames = 0;
    // The 30-frame limit turns a key that never drops into a failed assertion instead of an
    // endless loop.
    while (!world->GetPool<KeyDroppedComponent>().Has(key_) && frames < 30) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(world->GetPool<KeyDroppedComponent>().Has(key_)) << "dropped once its screw is out";
    EXPECT_TRUE(Has<UnscrewedComponent>(keyScrew_) || Has<ScrewMoveComponent>(keyScrew_));
    EXPECT_FALSE(Has<ScrewKeyComponent>(keyScrew_)) << "the screw flies on as a plain screw";
    EXPECT_TRUE(world->GetPool<KeyMovingComponent>().Has(key_));
    EXPECT_TRUE(Sprite().single());
    EXPECT_EQ(Sprite().sortingLayer, SortingLayers::Unscrewed);
    EXPECT_EQ(KeyTransform().parent(), nullptr) << "it stays in the scene where it is";
    const engine::Vec3 p0 = KeyTransform().position(); // one frame into the flight

    // Half way the curve, pulled 5 below the straight way, runs 2.5 below its middle.
    Frames(static_cast<int>(std::lround(kReach / 2 / kFrame)));
    // The wait was 0.6 / 2 * 60 = 18 frames. The pull of 5 counts by half at mid-curve, hence 2.5;
    // the 0.2 tolerance takes in that p0 was read slightly after the start.
    const engine::Vec3 half = KeyTransform().position();
    EXPECT_NEAR(half.x, (p0.x + p1.x) / 2, 0.2f);
    EXPECT_NEAR(half.y, (p0.y + p1.y) / 2 - 2.5f, 0.2f);
    // Its up side turns away from the lock, its bit towards it.
    const float a = KeyTransform().rotation() * engine::kDegToRad;
    // Rotation a turns (0, 1) into (-sin a, cos a): 0 degrees gives (0, 1), 90 gives (-1, 0).
    const engine::Vec2 up{-std::sin(a), std::cos(a)}, fromLock = (half - p1).xy();
    // The dot product of a unit vector with fromLock is its length times the cosine of the angle
    // between them, so 0.9 allows about 26 degrees.
    EXPECT_GT(up.x * fromLock.x + up.y * fromLock.y, 0.9f * engine::Length(fromLock));

    int reachedAt = -1, openedAt = -1;
    for (int f = 0; f < 60 && openedAt < 0; ++f) {
        Frames(1);
        // IsAlive comes first because the key entity is destroyed when the lock opens. Both events
        // are read after the same frame step, so their frame numbers can be compared exactly.
        if (reachedAt < 0 && world->IsAlive(key_) && world->GetPool<KeyReachedComponent>().Has(key_))
            reachedAt = f;
        if (!Has<ScrewLockComponent>(locked_)) openedAt = f;
    }
    ASSERT_GE(reachedAt, 0);
    EXPECT_EQ(openedAt, reachedAt + 1);
    EXPECT_FALSE(world->IsAlive(key_)) << "the key goes as the lock opens";
    EXPECT_EQ(Sounds().back(), AudioType::LockUnlocked);
    ASSERT_TRUE(world->IsAlive(picture_));
    EXPECT_TRUE(world->GetPool<LockImageComponent>().Get(picture_).animator->opening());
    Frames(61);
    EXPECT_FALSE(world->IsAlive(picture_)) << "the picture goes a second after the lock opens";

    TapScrew("q");
    EXPECT_TRUE(Has<PlacedOnColorSlotComponent>(locked_));
}
