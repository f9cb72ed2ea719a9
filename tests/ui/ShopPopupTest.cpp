/*
 * Tests two shop systems in small worlds made in code, one frame of 1/60 s at a time. The first
 * fixture builds a content rectangle with one section and lets the focus system work out a target
 * height, wait, scroll and stop at a touch. The second makes the purchase overlay's entity by hand
 * and feeds it store answers, taps or silence. Both hand the systems a shared input object, which
 * a test changes between frames to play a press.
 */
#include "ui/shop/ShopPopupSystems.h"

#include "common/input/InputData.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "engine/GameObject.h"
#include "services/shop/StoreSystems.h"
#include "support/UiWorldSupport.h"

#include <cmath>

using namespace ui;

namespace {

// The focus scroll over a content rectangle and one section, made in code.
class ShopFocus : public UiWorldTest {
protected:
    // The settings are filled in before Start receives their address. A view height of 720, an
    // offset of 8, a delay of 1 s and a duration of 2 s are the numbers behind the expected values
    // below.
    void SetUp() override {
        UiWorldTest::SetUp();
        scene = engine::SceneManager::CreateScene("ui");
        setting.shopContentHeightOffset = 8;
        setting.shopViewPortHeight = 720;
        setting.shopFocusDelay = 1;
        setting.shopFocusDuration = 2;
        group->Add<ShopFocusSystem>();
        Start({&setting, &input});
    }
    // A content of the height with a Coin section whose top is sectionTop below the content's top.
    ecs::Entity Shop(float contentHeight, float sectionTop) {
        engine::GameObject* c = scene->CreateObject("Content", engine::TransformKind::Rect);
        content = c->rectTransform();
        // With the pivot at the top edge, an anchored y of 0 shows the content's top and a growing
        // y scrolls down, so the position can be compared with the target directly.
        content->pivot = {0.5f, 1};
        content->sizeDelta = {460, contentHeight};
        engine::GameObject* s = scene->CreateObject("Coins", engine::TransformKind::Rect);
        s->transform().SetParent(content, false);
        engine::RectTransform* section = s->rectTransform();
        section->anchorMin = section->anchorMax = {0.5f, 1};
        section->sizeDelta = {460, 200};
        // The section is 200 high and placed by its centre, hence the extra 100: for a top at 600
        // the centre lies at -700.
        section->anchoredPosition = {0, -(sectionTop + 100)};
        const ecs::Entity receiver = world->CreateEntity();
        world->GetPool<ShopFocusReceiverComponent>().Set(receiver, {ShopFocusGroupType::Coin, section});
        const ecs::Entity shop = world->CreateEntity();
        ShopComponent view;
        view.content = content;
        world->GetPool<ShopComponent>().Set(shop, view);
        // This component is what asks for the focus. Its group has to match that of the receiver
        // set above.
        world->GetPool<ShopFocusInProgress>().Set(shop, {ShopFocusGroupType::Coin, 0});
        return shop;
    }
    void Seconds(float s) {
        // Rounds to the nearest frame, so a product just under a whole number does not lose one:
        // 2.1 s gives 126 frames.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i)
            Frame(1.f / 60);
    }
    // Valid once the system has set the focus data, so tests check for that component first.
    float Target(ecs::Entity shop) { return world->GetPool<FocusDataSetComponent>().Get(shop).targetHeight; }

    engine::Scene* scene = nullptr;
    engine::RectTransform* content = nullptr;
    Setting setting;
    Game::ManagerSystem::InputData input;
};

TEST_F(ShopFocus, TheTargetIsTheSectionsTopLessTheOffsetWithinTheScrollableRange) {
    struct Case {
        float contentHeight, sectionTop, target;
    };
    // The target is the section's top less 8, held between 0 and the content's height less 720.
    // 600 gives 592; 1900 would give 1892 but stops at 2000 - 720 = 1280; 4 gives -4 and so 0. For
    // a height of 500 the upper bound would be -220, and the result must still be 0.
    const Case cases[] = {
        {2000, 600, 592},   // within range
        {2000, 1900, 1280}, // past the end: the last scroll position
        {2000, 4, 0},       // above the offset: the top
        {500, 300, 0},      // content shorter than the view never scrolls (no crossed bounds)
    };
    for (const Case& c : cases) {
        const ecs::Entity shop = Shop(c.contentHeight, c.sectionTop);
        Frame(1.f / 60);
        ASSERT_TRUE(world->GetPool<FocusDataSetComponent>().Has(shop)) << c.contentHeight;
        EXPECT_FLOAT_EQ(Target(shop), c.target) << c.contentHeight << " " << c.sectionTop;
        world->RemoveEntity(shop);
    }
}

TEST_F(ShopFocus, TheScrollWaitsItsDelayTakesItsDurationAndATouchStopsIt) {
    const ecs::Entity shop = Shop(2000, 600);
    Seconds(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "still in the pause";
    // The duration of 2 s and a little more, so the scroll has ended and its progress component is
    // gone.
    Seconds(2.1f);
    EXPECT_NEAR(content->anchoredPosition.y, 592, 0.5f);
    EXPECT_FALSE(world->GetPool<ShopFocusInProgress>().Has(shop));

    content->anchoredPosition.y = 0;
    const ecs::Entity touched = Shop(2000, 600);
    // 1 s of delay and half a second of scrolling, so the touch comes in the middle of the
    // movement.
    Seconds(1.5f);
    input.mouseButtonDown = true;
    Frame(1.f / 60);
    input.mouseButtonDown = false;
    // Read after the frame with the touch, so it is the place where the content must stay.
    const float stopped = content->anchoredPosition.y;
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 592);
    Seconds(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, stopped) << "the touch ended the scroll";
    EXPECT_FALSE(world->GetPool<ShopFocusInProgress>().Has(touched));
}

TEST_F(ShopFocus, ContentNotLaidOutYetWaits) {
    // A height of 80 stands for content whose layout has not run. A target worked out from it
    // would be held at 0, so the system must keep the request open and set no target.
    const ecs::Entity shop = Shop(80, 0);
    Seconds(0.5f);
    EXPECT_FALSE(world->GetPool<FocusDataSetComponent>().Has(shop));
    EXPECT_TRUE(world->GetPool<ShopFocusInProgress>().Has(shop));
    // Once the height is real, a single frame is enough to set the target.
    content->sizeDelta.y = 2000;
    Frame(1.f / 60);
    EXPECT_TRUE(world->GetPool<FocusDataSetComponent>().Has(shop));
}

// The purchase overlay over one product, without its template: the test makes the overlay's entity.
class PurchaseOverlay : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        group->Add<services::IAPPurchasingUISystem>();
        Start({&input});
        overlay = world->CreateEntity();
        world->GetPool<services::IAPPurchasingUIComponent>().Set(overlay,
                                                                 {{}, {}, IAPProductID::knot_coin1, 0});
    }
    // Closing means marked for destruction; the entity itself is still there to be asked.
    bool Closing() { return world->GetPool<Game::ManagerSystem::DestroyComponent>().Has(overlay); }
    // An answer sent between frames is read in the frame after the next.
    template <class E> void Send(const E& e) {
        Ravi::Ecs::SendEvent(*world, e);
        Frame(1.f / 60);
    }
    Game::ManagerSystem::InputData input;
    ecs::Entity overlay;
};

// The press that is down when the failure arrives must not close the overlay, or the player would
// never see the message.
TEST_F(PurchaseOverlay, AFailureSettlesItAndOnlyATapInALaterFrameClosesIt) {
    Send(services::IAPFailedEvent{{}, IAPProductID::knot_coin1, "UserCancelled"});
    input.mouseButtonDown = true; // a tap in the very frame of the failure
    Frame(1.f / 60);
    EXPECT_TRUE(world->GetPool<services::IAPPurchaseFailedTag>().Has(overlay));
    EXPECT_FALSE(Closing());
    // The button is still down, but the failure tag now dates from an earlier frame, so this time
    // the press counts.
    Frame(1.f / 60);
    EXPECT_TRUE(Closing());
}

TEST_F(PurchaseOverlay, AnotherProductsAnswerLeavesItAndSixtySecondsWithoutOneSettleIt) {
    // The overlay waits for coin1, so a failure of coin2 must leave it unsettled.
    Send(services::IAPFailedEvent{{}, IAPProductID::knot_coin2, "UserCancelled"});
    Frame(1.f / 60);
    EXPECT_FALSE(world->GetPool<services::IAPPurchaseFailedTag>().Has(overlay));
    // 3540 frames, which with the two before come to just over 59 s, still short of the limit.
    for (int i = 0; i < 59 * 60; ++i)
        Frame(1.f / 60);
    EXPECT_FALSE(world->GetPool<services::IAPPurchasePendingTag>().Has(overlay));
    // 61 more bring the total to 3603 frames, about 60.05 s; the few frames over 3600 absorb
    // rounding in the summed frame times.
    for (int i = 0; i < 61; ++i)
        Frame(1.f / 60);
    EXPECT_TRUE(world->GetPool<services::IAPPurchasePendingTag>().Has(overlay)) << "the store never answered";
    // Running out of time settles the overlay as a failure does: it stays up until a tap closes
    // it.
    input.mouseButtonDown = true;
    Frame(1.f / 60);
    EXPECT_TRUE(Closing());
}

} // namespace
