/*
 * Drives the home scene's event systems frame by frame against a pinned clock and checks what they
 * leave on entities. The fixture fills a holder with fake events, StartAt initialises that holder
 * and starts the systems, and FrameAt moves the clock and runs one frame, so a test adds its
 * events first, then starts, then steps. Results are read back from component pools: status,
 * finish time, a short-lived status change, icon requests and effects. The later tests cover icon
 * flights, buttons, clocks and icon effects by putting request components on entities or calling
 * providers by hand.
 */
#include "events/framework/GameEventSystems.h"

#include "common/data/DataManager.h"
#include "common/removal/Removal.h"
#include "ecs/ravi/EntityProvider.h"
#include "ecs/ravi/PopupComponents.h"
#include "ecs/ravi/Query.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/tween/Tweens.h"
#include "events/framework/GameEventKit.h"
#include "events/framework/GameEventProviders.h"
#include "support/GameEventSupport.h"
#include "support/UiWorldSupport.h"

#include <gtest/gtest.h>

using gametest::At;
using gametest::FakeGameEventSO;
using Ravi::DateTime;
using Ravi::GameEventIconPosition;
using Ravi::GameEventStatus;
using Ravi::GameEventType;
using Ravi::TimeSpan;

namespace {

Ravi::RaviTimeSpan Days(int d) {
    return gametest::Span(d);
}

// The home scene's event systems in their order on a world, over a holder of fake events with a
// one-week loop whose window is each Wednesday (2024-02-14 is one).
class EventEntities : public UiWorldTest {
protected:
    // The DataManager is built on a world of its own, so whatever it creates there stays out of
    // the queries that the tests count on the main world. The holder's loop repeats every seven
    // days from start day 0, which is a Monday here: a window offset of two days lands on
    // Wednesday 2024-02-14.
    void SetUp() override {
        UiWorldTest::SetUp();
        engine::SceneManager::CreateScene("home");
        scratch = ecs::World::Create("scratch");
        data = std::make_unique<Ravi::DataManager>(*scratch, false);
        data->GameData.level = 10;
        holder.SetStartLoopDay(0);
        holder.eventLoopTime = Days(7);
    }
    // The data manager was built on a reference to scratch, so it goes first; the base class then
    // takes down the main world.
    void TearDown() override {
        data.reset();
        scratch.reset();
        UiWorldTest::TearDown();
    }
    // Makes an event whose window opens two days into the loop and lasts one day, then puts it in
    // both lists of the holder. The lists and the caller share one object, so a test can still
    // change the record or the unlock level through the returned pointer. Events have to be added
    // before StartAt, which hands the holder to Init and to the systems.
    std::shared_ptr<FakeGameEventSO> Add(GameEventType type, int priority,
                                         GameEventIconPosition column = GameEventIconPosition::Left) {
        auto e = std::make_shared<FakeGameEventSO>(type, priority, column);
        e->eventTimes = {{Days(2), Days(1)}};
        holder.gameEvents.push_back(e);
        holder.activeGameEvents.push_back(e);
        return e;
    }
    // Pins the clock before anything is initialised, so set-up and the first frame work from the
    // same time. The order of registration matters to the timing the tests check: the status
    // change control comes before the time system, which fits an ended window being marked as a
    // change one frame after the status flips.
    void StartAt(DateTime now) {
        gametest::PinGameClock(now);
        holder.Init(*data, "", "");
        group->AddSystem(std::make_unique<Ravi::GameEventInitSystem>());
        group->AddSystem(std::make_unique<Ravi::GameEventIconPlacementSystem>());
        group->AddSystem(std::make_unique<Ravi::GameEventStatusChangeControlSystem>());
        group->AddSystem(std::make_unique<Ravi::GameEventTimeSystem>());
        Start({&holder, data.get()});
    }
    // Sets the game clock and advances the frame by a sixtieth of a second. The two are
    // independent, so a test can jump a minute of game time in one short frame. The final Commit
    // means that checks after the call see a committed world.
    void FrameAt(DateTime now) {
        gametest::PinGameClock(now);
        Frame(1.f / 60);
        world->Commit();
    }
    // Compares the type of every entity that carries an event asset. The scan does not stop at a
    // hit, so with two events of one type the last one visited wins, and with none the result is a
    // default Entity. A test should therefore add a type only once if it looks that type up.
    ecs::Entity EntityOf(GameEventType type) {
        ecs::Entity found{};
        Ravi::Ecs::Query<Ravi::GameEventAssetComponent>(*world).ForEach(
            [&](ecs::Entity e, Ravi::GameEventAssetComponent& own) {
                if (own.gameEvent->eventType == type) found = e;
            });
        return found;
    }
    template <class T> bool Has(ecs::Entity e) { return world->GetPool<T>().Has(e); }
    template <class T> T& Get(ecs::Entity e) { return world->GetPool<T>().Get(e); }

    std::unique_ptr<ecs::World> scratch;
    std::unique_ptr<Ravi::DataManager> data;
    Ravi::GameEventHolderSO holder;
};

// The window the fake events get in this week: loop start on Monday 12 February plus two days,
// then one day long. Tests step kSecond to either side of these limits instead of landing on them,
// so they do not depend on whether a limit itself counts as inside.
const DateTime kWindowStart = At(2024, 2, 14);
const DateTime kWindowEnd = At(2024, 2, 15);
const TimeSpan kSecond = TimeSpan::FromSeconds(1);

} // namespace

// Six Left events and one permanent Right event give seven entities, since an event that ends up
// Closed still gets one. The Left events have priorities 0 to 5 and the one with 5 is left out, so
// a smaller number goes first. The Right event is Ready beside five open Left ones, so it does not
// use up a Left place.
TEST_F(EventEntities, OneEntityPerActiveEventWithItsTimerUnlessClosedOrPermanent) {
    for (int i = 0; i < 6; ++i)
        Add(static_cast<GameEventType>(i + 1), i); // the sixth Left one is capped
    auto spin = Add(GameEventType::Leagues, 20, GameEventIconPosition::Right);
    spin->permanent = true;
    StartAt(kWindowStart + kSecond);
    FrameAt(kWindowStart + kSecond);
    EXPECT_EQ(Ravi::Ecs::Query<Ravi::GameEventStatusComponent>(*world).GetLengthSlow(), 7);
    const ecs::Entity first = EntityOf(GameEventType::BattlePass);
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(first).status, GameEventStatus::Ready);
    // An ordinary open event's timer runs to the end of its window. Below, the closed event has
    // neither a timer nor a type component, and the permanent one is Ready with no timer.
    EXPECT_EQ(Get<Ravi::GameEventFinishTimeComponent>(first).finishTime, kWindowEnd);
    const ecs::Entity capped = EntityOf(static_cast<GameEventType>(6));
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(capped).status, GameEventStatus::Closed);
    EXPECT_FALSE(Has<Ravi::GameEventFinishTimeComponent>(capped));
    EXPECT_FALSE(Has<Ravi::GameEventTypeComponent>(capped));
    const ecs::Entity always = EntityOf(GameEventType::Leagues);
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(always).status, GameEventStatus::Ready);
    EXPECT_FALSE(Has<Ravi::GameEventFinishTimeComponent>(always));
    EXPECT_FALSE(Has<Ravi::GameEventStatusChangeComponent>(first)) << "the first frame is no change";
}

// Takes one event over the end of its window in four frames. One second before the end it is
// Started; one second after, the status is already Finished but no change is marked; the next
// frame adds the change component with the old and new status; the frame after that takes it off.
// Code that reacts to the change component has that one frame to see it.
TEST_F(EventEntities, AWindowEndingWhileOpenFinishesTheEventAndMarksTheChangeOneFrameLater) {
    auto race = Add(GameEventType::BalloonRace, 1);
    race->record.started = true;
    // The start time lies inside the current window, one second after it opens, so the record
    // counts for this round and the first status is Started rather than Ready.
    race->record.start = kWindowStart + kSecond;
    StartAt(kWindowEnd - kSecond);
    FrameAt(kWindowEnd - kSecond);
    const ecs::Entity e = EntityOf(GameEventType::BalloonRace);
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(e).status, GameEventStatus::Started);
    FrameAt(kWindowEnd + kSecond);
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(e).status, GameEventStatus::Finished);
    EXPECT_FALSE(Has<Ravi::GameEventStatusChangeComponent>(e));
    FrameAt(kWindowEnd + kSecond + kSecond);
    ASSERT_TRUE(Has<Ravi::GameEventStatusChangeComponent>(e));
    EXPECT_EQ(Get<Ravi::GameEventStatusChangeComponent>(e).lastStatus, GameEventStatus::Started);
    EXPECT_EQ(Get<Ravi::GameEventStatusChangeComponent>(e).newStatus, GameEventStatus::Finished);
    EXPECT_EQ(Get<Ravi::GameEventFinishTimeComponent>(e).finishTime, DateTime()) << "recomputed: no window";
    FrameAt(kWindowEnd + TimeSpan::FromSeconds(3));
    EXPECT_FALSE(Has<Ravi::GameEventStatusChangeComponent>(e)) << "marked for one frame only";
}

// The same step over the window's end with an untouched record: the status goes from Ready to
// Finished without passing through Started.
TEST_F(EventEntities, AReadyEventNeverStartedAlsoFinishesWhenItsWindowEnds) {
    Add(GameEventType::Spin, 1);
    StartAt(kWindowEnd - kSecond);
    FrameAt(kWindowEnd - kSecond);
    const ecs::Entity e = EntityOf(GameEventType::Spin);
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(e).status, GameEventStatus::Ready);
    FrameAt(kWindowEnd + kSecond);
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(e).status, GameEventStatus::Finished);
}

TEST_F(EventEntities, ARecomputeRequestAppliesTheSchedulersStatus) {
    auto race = Add(GameEventType::BalloonRace, 1);
    StartAt(kWindowStart + kSecond);
    FrameAt(kWindowStart + kSecond);
    const ecs::Entity e = EntityOf(GameEventType::BalloonRace);
    // The handler started the record: Ready until it asks for a recompute.
    race->record.started = true;
    race->record.start = kWindowStart + kSecond;
    // A whole frame runs with the changed record and the status stays put, so the systems do not
    // poll the record.
    FrameAt(kWindowStart + TimeSpan::FromMinutes(1));
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(e).status, GameEventStatus::Ready);
    // An empty component is the whole request. The frame that serves it recomputes the status,
    // takes the request off and adds the change component at once, unlike an ended window, whose
    // change shows one frame later.
    world->GetPool<Ravi::GameEventStatusUpdateComponent>().Set(e, {});
    FrameAt(kWindowStart + TimeSpan::FromMinutes(2));
    EXPECT_EQ(Get<Ravi::GameEventStatusComponent>(e).status, GameEventStatus::Started);
    EXPECT_FALSE(Has<Ravi::GameEventStatusUpdateComponent>(e));
    ASSERT_TRUE(Has<Ravi::GameEventStatusChangeComponent>(e)) << "a requested change is marked in its frame";
    EXPECT_EQ(Get<Ravi::GameEventStatusChangeComponent>(e).newStatus, GameEventStatus::Started);
}

// Builds the icon area by hand and passes its transforms to the systems through the canvas
// component, in the order right, left, top, area rectangle, area transform. An icon's column comes
// from the event in its placement request: BalloonRace was added with the default Left, CityOffer
// with Top.
TEST_F(EventEntities, IconsGoIntoTheirColumnsAndTheAreaFollowsTheTopStrip) {
    auto left = Add(GameEventType::BalloonRace, 1);
    auto top = Add(GameEventType::CityOffer, 2, GameEventIconPosition::Top);
    StartAt(kWindowStart + kSecond);
    engine::GameObject* area = engine::GameObject::Create("Area", nullptr, engine::TransformKind::Rect);
    engine::GameObject* l =
        engine::GameObject::Create("Left", &area->transform(), engine::TransformKind::Rect);
    engine::GameObject* r =
        engine::GameObject::Create("Right", &area->transform(), engine::TransformKind::Rect);
    engine::GameObject* t =
        engine::GameObject::Create("Top", &area->transform(), engine::TransformKind::Rect);
    t->rectTransform()->sizeDelta = {300, 80};
    const ecs::Entity canvas = world->CreateEntity();
    world->GetPool<Ravi::GameEventCanvasComponent>().Set(
        canvas,
        {&r->transform(), &l->transform(), t->rectTransform(), area->rectTransform(), &area->transform()});
    engine::GameObject* raceIcon = engine::GameObject::Create("RaceIcon");
    engine::GameObject* offerIcon = engine::GameObject::Create("OfferIcon");
    // Starts away from 1 so that the later check proves the scale was reset, not that it was 1 all
    // along.
    raceIcon->transform().SetLocalScale({2, 2, 2});
    const ecs::Entity a = world->CreateEntity();
    world->GetPool<Ravi::GameEventIconPlacementComponent>().Set(a, {&raceIcon->transform(), left.get()});
    const ecs::Entity b = world->CreateEntity();
    world->GetPool<Ravi::GameEventIconPlacementComponent>().Set(b, {&offerIcon->transform(), top.get()});
    world->Commit();
    FrameAt(kWindowStart + kSecond);
    EXPECT_EQ(raceIcon->parent(), l);
    EXPECT_EQ(offerIcon->parent(), t);
    EXPECT_EQ(raceIcon->transform().localScale().x, 1);
    // Both numbers are the Top strip's sizeDelta, taken over by the area's rectangle in the frame
    // that placed the icons.
    EXPECT_EQ(area->rectTransform()->sizeDelta.x, 300);
    EXPECT_EQ(area->rectTransform()->sizeDelta.y, 80);
    EXPECT_EQ(Ravi::Ecs::Query<Ravi::GameEventIconPlacementComponent>(*world).GetLengthSlow(), 0);

    // Without an icon area a request is still removed; the icon keeps its place at scale 1.
    world->RemoveEntity(canvas);
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->transform().SetLocalScale({3, 3, 3});
    const ecs::Entity c = world->CreateEntity();
    world->GetPool<Ravi::GameEventIconPlacementComponent>().Set(c, {&lone->transform(), left.get()});
    world->Commit();
    FrameAt(kWindowStart + kSecond + kSecond);
    EXPECT_EQ(lone->parent(), nullptr);
    EXPECT_EQ(lone->transform().localScale().x, 1);
    // Passes whether the request's entity was removed or only lost the component; IsAlive is asked
    // first so that Has is not called for a dead entity.
    EXPECT_FALSE(world->IsAlive(c) && Has<Ravi::GameEventIconPlacementComponent>(c));
}

TEST_F(EventEntities, AProgressParticleFliesIntoItsIconWhileThePopupsWait) {
    auto race = Add(GameEventType::BalloonRace, 1);
    StartAt(kWindowStart + kSecond);
    FrameAt(kWindowStart + kSecond);
    engine::GameObject* area = engine::GameObject::Create("Area");
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->transform().SetPosition({3, 4, 0});
    const auto particle = engine::Template::Load("events/testEventIcon.json");
    ASSERT_TRUE(particle);
    ::Setting::GameEventSettings settings;
    settings.iconProgressNotificationMovementDelay = 0.1f;
    settings.iconProgressNotificationMovementDuration = 0.5f;
    engine::GameObject* flying =
        Ravi::GameEventKit::StartIconFlight(*world, particle, area->transform(), {0, 0, 0}, icon->transform(),
                                            GameEventType::BalloonRace, 1, settings);
    ASSERT_NE(flying, nullptr);
    world->Commit();
    EXPECT_EQ(Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent>(*world).GetLengthSlow(), 1);
    const ecs::Entity e = Ravi::Ecs::EntityProvider::EntityOf(*flying);
    // The flight runs on frame time, not on the game clock, which stays pinned at one moment
    // through the loop. A delay of 0.1 s and a movement of 0.5 s need about 36 frames of a
    // sixtieth, so the limit of 60 leaves room and still ends the loop if the arrival component
    // does not come.
    for (int i = 0; i < 60 && !Has<Ravi::GameEventKit::GameEventIconFlightArrivedComponent>(e); ++i)
        FrameAt(kWindowStart + kSecond);
    ASSERT_TRUE(Has<Ravi::GameEventKit::GameEventIconFlightArrivedComponent>(e));
    EXPECT_NEAR(flying->transform().position().x, 3, 1e-3);
    // No frame runs between this call and the checks. Afterwards the flying object has a
    // scale-down request, the icon's entity has a particle spawn request for the event, and the
    // popup blocker has a destroy time of 0.65, which is 0.05 more than the 0.1 + 0.5 of the
    // flight.
    Ravi::GameEventKit::SettleIconFlight(*world, e);
    world->Commit();
    EXPECT_TRUE(Has<Ravi::GameEventProgressNotificationScaleDownComponent>(e));
    const ecs::Entity blocker = Ravi::Ecs::Query<Ravi::Ecs::PopupBlockerComponent>(*world).First();
    EXPECT_FLOAT_EQ(Get<Game::ManagerSystem::DestroyComponent>(blocker).time, 0.65f);
    const ecs::Entity iconEntity = Ravi::Ecs::EntityProvider::EntityOf(*icon);
    ASSERT_TRUE(Has<Ravi::GameEventIconParticleSpawnComponent>(iconEntity));
    EXPECT_EQ(Get<Ravi::GameEventIconParticleSpawnComponent>(iconEntity).gameEventType,
              GameEventType::BalloonRace);
    (void)race;
}

// Calls Start, OnEnable, ClickHandler and Deactivate directly, so no frame or input is needed. The
// effects are read from the label, the menu's entity and the window.
TEST_F(EventEntities, TheSharedIconAndWindowBehaviours) {
    auto race = Add(GameEventType::BalloonRace, 1);
    race->unlockLevel = 17;
    StartAt(kWindowStart + kSecond);
    FrameAt(kWindowStart + kSecond);

    // The lock label shows the event's unlock level.
    engine::GameObject* lockObject = engine::GameObject::Create("Lock", nullptr, engine::TransformKind::Rect);
    auto& label = lockObject->AddComponent<engine::Text>();
    auto& lock = lockObject->AddComponent<Ravi::GameEventIconLockProvider>();
    lock.value = {GameEventType::BalloonRace, &label};
    // The event type and the label have to be in the provider's value before this call, which
    // finds the event by its type and writes the level as text.
    lock.Start();
    EXPECT_EQ(label.text, "17");

    // The info button asks the menu for its info window at once.
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    engine::GameObject* infoObject = engine::GameObject::Create("Info");
    auto& info = infoObject->AddComponent<Ravi::GameEventInfoButtonProvider>();
    info.value.gameEventMenuProvider = menu;
    info.OnEnable();
    info.ClickHandler();
    const ecs::Entity menuEntity = Ravi::Ecs::EntityProvider::EntityOf(*menu);
    ASSERT_TRUE(Has<Ravi::OpenInfoWindowComponent>(menuEntity));
    EXPECT_EQ(Get<Ravi::OpenInfoWindowComponent>(menuEntity).delay, 0.f);

    // Close buttons: hide the window, ask its provider's window to close, or (no provider) nothing.
    struct Case {
        bool destroy, withProvider;
        bool hidden, closeRequested;
    };
    const Case cases[] = {
        {false, false, true, false}, {true, true, false, true}, {true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destroy << c.withProvider);
        engine::GameObject* window = engine::GameObject::Create("Window");
        engine::GameObject* button = engine::GameObject::Create("Close");
        auto& close = button->AddComponent<Ravi::WindowDeactivatorButtonProvider>();
        close.destroy = c.destroy;
        close.parentObject = window;
        if (c.withProvider) close.parentProvider = window;
        close.Deactivate();
        world->Commit();
        EXPECT_EQ(!window->activeSelf(), c.hidden);
        // The window's entity can be null here, so the null test comes first and Has is asked only
        // about a real entity. A null entity counts as no close request.
        const ecs::Entity e = Ravi::Ecs::EntityProvider::Of(*window).entity();
        EXPECT_EQ(!e.IsNull() && Has<Ravi::GameEventCloseWindowComponent>(e), c.closeRequested);
    }
}

// Needs the clock system alone, so StartAt is not called and no events are added. Game time is
// 10:00:00 plus the given milliseconds: the frames at 300, 600 and 900 share one second and the
// one at 1100 falls in the next. The second clock joins midway and still starts in the same frame
// as the first, which keeps the icon clocks in step.
TEST_F(EventEntities, IconClocksStartTogetherWhenTheNextWholeSecondBegins) {
    group->AddSystem(std::make_unique<Ravi::GameEventClockAnimSystem>());
    Start({&holder, data.get()});
    const auto clock = [&](const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto& p = o->AddComponent<Ravi::GameEventTimeClockProvider>(); // its entity carries the clock
        p.Get().anim = o;
        // Committed at once so that the clock is in the world before the next frame looks for it.
        world->Commit();
        return &p;
    };
    const DateTime base = At(2024, 5, 1, 10);
    const auto at = [&](int ms) { FrameAt(base + TimeSpan::FromMilliseconds(ms)); };
    auto* first = clock("First");
    at(300);
    at(600);
    auto* second = clock("Second");
    at(900);
    EXPECT_FALSE(first->running());
    EXPECT_FALSE(second->running());
    at(1100); // a whole second began since the last frame
    EXPECT_TRUE(first->running());
    EXPECT_TRUE(second->running());
    EXPECT_EQ(Ravi::Ecs::Query<Ravi::GameEventTimeClockStartedTagComponent>(*world).GetLengthSlow(), 2);
}

// Requests are components put on entities: a particle spawn on the icon, a scale-up with a count
// on the note, and later a scale-down on the same note. One frame serves the first two together,
// and the scale-down is set only after the growth has ended.
TEST_F(EventEntities, TheIconEffectsPunchSpawnTheArrivalParticleAndScaleNotifications) {
    Ravi::PrefabHolder prefabs;
    prefabs.gameEventPrefabs.plusOnePrefab = engine::Template::Load("prefabs/gameEvent/plusOnePrefab.json");
    prefabs.gameEventPrefabs.iconParticles.push_back(
        {GameEventType::BalloonRace, engine::Template::Load("events/testEventIcon.json")});
    ASSERT_TRUE(prefabs.gameEventPrefabs.plusOnePrefab);
    group->AddSystem(std::make_unique<Ravi::GameEventIconParticleSystem>());
    Start({&holder, data.get(), &prefabs});
    gametest::PinGameClock(kWindowStart);
    engine::GameObject* area = engine::GameObject::Create("Area");
    engine::GameObject* left = engine::GameObject::Create("Left", &area->transform());
    const ecs::Entity canvas = world->CreateEntity();
    // Only the left column is filled in. The plus-count is expected under Area, the left column's
    // parent: Left is child 0, so the plus-count is child 1.
    world->GetPool<Ravi::GameEventCanvasComponent>().Set(canvas, {{}, &left->transform(), {}, {}, {}});

    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->transform().SetPosition({1, 2, 0});
    const ecs::Entity iconEntity = Ravi::Ecs::EntityProvider::EntityOf(*icon);
    world->GetPool<Ravi::GameEventIconParticleSpawnComponent>().Set(iconEntity, {GameEventType::BalloonRace});
    engine::GameObject* note = engine::GameObject::Create("Note");
    const ecs::Entity noteEntity = Ravi::Ecs::EntityProvider::EntityOf(*note);
    world->GetPool<Ravi::GameEventProgressNotificationScaleUpComponent>().Set(noteEntity, {3});
    world->Commit();
    FrameAt(kWindowStart);
    EXPECT_FALSE(Has<Ravi::GameEventIconParticleSpawnComponent>(iconEntity));
    ASSERT_EQ(icon->childCount(), 1u) << "the arrival particle under the icon";
    // The icon stands at y 2, so the particle's height is 2 plus the offset from the default
    // settings.
    EXPECT_NEAR(icon->child(0)->transform().position().y,
                2 + ::Setting::Defaults().gameEventSettings.homeSceneArriveParticleYOffset, 1e-3);
    ASSERT_EQ(area->childCount(), 2u) << "the plus-count beside the columns";
    auto* plus = area->child(1)->GetComponent<Ravi::HomeSceneIconPlusOneProvider>();
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->value.tmp.Get()->text, "+3");
    // The scale starts from 0 in the frame that takes the request; the growth comes with the tween
    // updates below.
    EXPECT_EQ(note->transform().localScale().x, 0);
    float largest = 0;
    // Thirty frames make half a second. The peak is recorded on the way because the overshoot is
    // gone by the last frame, where the scale is back at 1.
    for (int i = 0; i < 30; ++i) {
        Frame(1.f / 60);
        engine::Tweens::Update(1.f / 60); // the engine's tweens, as the frame driver runs them
        largest = std::max(largest, note->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.f) << "grows with a small overshoot";
    EXPECT_NEAR(note->transform().localScale().x, 1, 1e-3);

    world->GetPool<Ravi::GameEventProgressNotificationScaleDownComponent>().Set(noteEntity, {});
    world->Commit();
    // Twenty frames make a third of a second. Tweens::Update is not called here and the note still
    // shrinks, so the scale-down runs on the world's own frames, unlike the scale-up above.
    for (int i = 0; i < 20; ++i)
        FrameAt(kWindowStart);
    EXPECT_NEAR(note->transform().localScale().x, 0, 1e-3);
    EXPECT_TRUE(Has<Game::ManagerSystem::DestroyComponent>(noteEntity)) << "shrunk out, then removed";
}
