/*
 * Plays a small board with one linked pair of screws and checks what each move does to the pair,
 * its link and the bombs on it. The fixture builds the level, lets it settle and remembers the
 * link entity; the tests then tap screws, run frames and read the components and the drawn parts.
 * A tap on a screw outside the pair triggers a swap after a delay, while a tap on one of the pair
 * ends it. Many checks depend on the frame counts between them, since the link, the components and
 * the drawn look change at different times.
 */
#include "support/BoardTestSupport.h"

#include "board/bomb/BombComponents.h"
#include "board/colorswap/ColorSwapComponents.h"
#include "board/colorswap/ColorSwapLook.h"
#include "board/look/BoardLook.h"
#include "board/pieces/ScrewAnimator.h"
#include "board/rope/RopeComponents.h"
#include "board/rope/RopeLook.h"
#include "board/slots/SlotComponents.h"
#include "engine/WorldRenderers.h"

#include <cmath>
#include <string>

using namespace board;
using common::AudioType;

namespace {

constexpr int kSettleFrames = 90;
constexpr int kMoveFrames = 40;
constexpr float kFrame = 1.f / 60.f;

// a (red star) and b (blue diamond) swap; r and u are plain moves of each colour. bomb: a
// blocker entry for a bomb on a, or nothing.
std::string SwapLevel(const std::string& bomb = "") {
    // The bomb text is pasted in right behind the colorSwaps list, inside the blockers object, so
    // it has to begin with a comma.
    return R"({
  "format": 1,
  "boxes": [{"color": "Red", "shapes": ["Star", "Star"]}, {"color": "Blue", "shapes": ["Diamond", "Diamond"]}],
  "holdingSlots": [{"position": [-1.2, 6]}, {"position": [0, 6]}, {"position": [1.2, 6]}],
  "panels": [
    {"id": "base", "color": "Yellow", "layer": 10, "position": [0, -3],
     "shape": {"type": "rect", "size": [9, 4]}, "screws": ["r", "u", "a", "b"]}],
  "screws": [
    {"id": "r", "color": "Red", "shape": "Star", "position": [-3.5, -2]},
    {"id": "u", "color": "Blue", "shape": "Diamond", "position": [-3.5, -4]},
    {"id": "a", "color": "Red", "shape": "Star", "position": [-1, -3]},
    {"id": "b", "color": "Blue", "shape": "Diamond", "position": [2, -3]}],
  "blockers": {"colorSwaps": [{"a": "a", "b": "b"}])" +
           bomb + "}\n}";
}

class SwapOnBoard : public boardtest::BoardTest {
protected:
    // The colours are loaded and handed to the fixture before the board is built. The commit comes
    // before the query so that the query sees the link just created.
    void Play(const std::string& text) {
        colorSetting_ = ColorSetting::Load(assets_ / kColorSettingAsset);
        colors = &colorSetting_;
        PlayBoard(text, kSettleFrames);
        world->Commit();
        link_ = Ravi::Ecs::Query<RopeComponent, ColorSwapRopeComponent>(*world).FirstOrDefault();
        ASSERT_TRUE(link_);
    }
    ColorType ColorOf(const char* id) {
        return world->GetPool<ColorTargetComponent>().Get(EntityOf(Built(id))).colorType;
    }
    ScrewShape ShapeOf(const char* id) {
        return world->GetPool<ShapeComponent>().Get(EntityOf(Built(id))).shape;
    }
    const ScrewComponent& Piece(const char* id) {
        return world->GetPool<ScrewComponent>().Get(EntityOf(Built(id)));
    }
    // Reads the colour of the drawn head, not the component, so it also shows whether the look
    // systems have caught up with a swap.
    engine::Color HeadColour(const char* id) { return Piece(id).bodyProvider->Get().top->color; }
    engine::Color Expected(ColorType c) { return colorSetting_.Get(c, ColorReceiverType::Screw); }
    RopeLine& Line() { return *world->GetPool<RopeComponent>().Get(link_).lineRenderer.Get(); }
    // Sums the channel differences and leaves out alpha; the small tolerance absorbs float
    // rounding.
    static bool Same(engine::Color x, engine::Color y) {
        return std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b) < 1e-4f;
    }

    ColorSetting colorSetting_;
    // Kept by Play so that a test can still ask whether this entity is alive after the link has
    // gone.
    ecs::Entity link_{};
};

} // namespace

TEST_F(SwapOnBoard, AMoveSwapsThePairAfterTheDelayAndTheLinkSwitchesWithIt) {
    Play(SwapLevel());
    EXPECT_TRUE(Same(Line().color, Expected(ColorType::Red)));
    EXPECT_TRUE(Same(Line().color2, Expected(ColorType::Blue)));
    // Rounded up, so that this many frames cover the whole delay even when it is not a whole
    // number of frames.
    const int delayFrames = static_cast<int>(std::ceil(settings.colorSwapSettings.swapDelay / kFrame));
    const int switchFrames =
        static_cast<int>(std::ceil(settings.colorSwapSettings.colorSwitchDuration / kFrame));
    // The first move turns the pair round and the second turns it back, so the link's swapValue
    // ends at 1 and then at 0 again.
    const struct {
        const char* tap;
        ColorType a, b;
        float swapValue;
    } moves[] = {{"u", ColorType::Blue, ColorType::Red, 1}, {"r", ColorType::Red, ColorType::Blue, 0}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.tap);
        TapScrew(m.tap);
        // Short enough to look between the two events: the link is already switching while the
        // screws still have their old colours.
        Frames(2);
        EXPECT_TRUE(world->GetPool<SwitchColorsComponent>().Has(link_)) << "the link's switch starts at once";
        EXPECT_NE(ColorOf("a"), m.a) << "the swap waits for the delay";
        Frames(delayFrames);
        EXPECT_EQ(ColorOf("a"), m.a);
        EXPECT_EQ(ColorOf("b"), m.b);
        EXPECT_EQ(ShapeOf("a"), m.a == ColorType::Red ? ScrewShape::Star : ScrewShape::Diamond)
            << "the head shape goes with the colour";
        EXPECT_TRUE(AnimatorOf(Piece("a"))->punching() && AnimatorOf(Piece("b"))->punching());
        Frames(2); // the look systems draw the parts again
        EXPECT_TRUE(Same(HeadColour("a"), Expected(m.a)));
        EXPECT_TRUE(Same(HeadColour("b"), Expected(m.b)));
        // The switch began at the tap, so by now it has had its full duration plus the frames run
        // above.
        Frames(switchFrames);
        EXPECT_FALSE(world->GetPool<SwitchColorsComponent>().Has(link_));
        EXPECT_EQ(Line().swapValue, m.swapValue) << "a finished switch ends exactly";
        // Lets the tapped screw finish its move before the next tap.
        Frames(kMoveFrames);
    }
}

TEST_F(SwapOnBoard, TappingEitherScrewEndsThePairAndTheCarrierTakesTheLinkAway) {
    Play(SwapLevel());
    TapScrew("a");
    EXPECT_EQ(Count<ColorSwapActorComponent>(), 0) << "both screws swap no more";
    // Commits before counting, so that a carrier created by the tap is found, and counts only
    // those whose main effect is playing.
    const auto carriers = [&] {
        world->Commit();
        int playing = 0;
        Ravi::Ecs::Query<SwapRopeCarrierComponent>(*world).ForEach(
            [&](ecs::Entity, SwapRopeCarrierComponent& c) { playing += c.main->playing(); });
        return playing;
    };
    EXPECT_EQ(carriers(), 1);
    // 3 apart at 10 a second: there in a little over 0.3 s.
    Frames(15);
    // 15 frames are 0.25 s, or 2.5 of the 3 units, so the carrier is still under way; 10 more
    // bring it to about 0.42 s, past its arrival.
    EXPECT_TRUE(world->IsAlive(link_));
    Frames(10);
    EXPECT_FALSE(world->IsAlive(link_)) << "the link goes when the carrier arrives";
    EXPECT_EQ(SoundCount(AudioType::RopeBreak), 1);
    Frames(kMoveFrames);
    TapScrew("u");
    Frames(kMoveFrames);
    // A pair still linked would have turned b red on this move.
    EXPECT_EQ(ColorOf("b"), ColorType::Blue) << "no swap after the pair was cut";
}

TEST_F(SwapOnBoard, ABombGoesWithTheColourToTheOtherScrew) {
    Play(SwapLevel(R"(, "bombs": [{"screw": "a", "count": 9}])"));
    TapScrew("u");
    Frames(kMoveFrames);
    auto& bombs = world->GetPool<BombComponent>();
    EXPECT_FALSE(bombs.Has(EntityOf(Built("a"))));
    ASSERT_TRUE(bombs.Has(EntityOf(Built("b"))));
    EXPECT_EQ(bombs.Get(EntityOf(Built("b"))).count, 8) << "it ticked, then moved with its count";
    world->Commit();
    std::vector<ecs::Entity> bodies;
    Ravi::Ecs::Query<BombBodyComponent>(*world).ForEach(
        [&](ecs::Entity, BombBodyComponent& body) { bodies.push_back(body.targetBombEntity); });
    // Comparing the whole list also proves that no body is left behind on a.
    EXPECT_EQ(bodies, std::vector{EntityOf(Built("b"))}) << "its body is made anew on b";
}

// The counts change places with the colours, but each body shows its old number until its bomb
// next ticks.
TEST_F(SwapOnBoard, TwoBombsOfAPairTradeCountsAndKeepTheirTextsUntilTheNextTick) {
    Play(SwapLevel(R"(, "bombs": [{"screw": "a", "count": 9}, {"screw": "b", "count": 5}])"));
    // Gives an empty text when the screw has no bomb body, so a missing body fails the comparison
    // instead of crashing.
    const auto text = [&](const char* id) {
        const BombBodyComponent* body = BodyOf(id, &BombBodyComponent::targetBombEntity);
        return body ? body->countText->text : std::string();
    };
    auto& bombs = world->GetPool<BombComponent>();
    TapScrew("u");
    Frames(kMoveFrames);
    // The move ticks 9 and 5 down to 8 and 4 first, and then the swap trades them. The bodies
    // wrote their texts at the tick, so they still show 8 on a and 4 on b.
    EXPECT_EQ(bombs.Get(EntityOf(Built("a"))).count, 4);
    EXPECT_EQ(bombs.Get(EntityOf(Built("b"))).count, 8);
    EXPECT_EQ(text("a"), "8");
    EXPECT_EQ(text("b"), "4");
    TapScrew("r");
    Frames(3);
    // The tick works on the traded counts: 4 on a becomes 3, and 8 on b becomes 7.
    EXPECT_EQ(text("a"), "3") << "the next tick writes the count it has";
    EXPECT_EQ(text("b"), "7");
}
