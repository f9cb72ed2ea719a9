#include "debug/bot/AutoplayBot.h"

#include "board/hammer/HammerComponents.h"
#include "debug/bot/HomePlayTapper.h"

#include "board/level/LevelComponents.h"
#include "board/level/LevelFlowComponents.h"
#include "board/motion/MotionComponents.h"
#include "board/newfeature/NewFeatureComponents.h"
#include "board/pieces/BoardProviders.h"
#include "board/powerups/PowerUpComponents.h"
#include "board/slots/SlotComponents.h"
#include "common/data/DataManager.h"
#include "common/input/InputBlockTags.h"
#include "common/launch/LaunchOptions.h"
#include "common/level/LevelEvents.h"
#include "common/removal/Removal.h"
#include "common/setting/Setting.h"
#include "ecs/ravi/EventHub.h"
#include "ecs/ravi/Query.h"
#include "ecs/ravi/RaviInject.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/UiComponents.h"
#include "services/ads/AdsWrapper.h"
#include "services/ads/BKAdvertisementManager.h"
#include "services/ads/FakeAds.h"
#include "ui/failmenu/FailMenuComponents.h"
#include "ui/levelend/LevelEndRewardComponents.h"
#include "ui/shop/ShopPopupComponents.h"
#include "ui/successmenu/SuccessMenuComponents.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace debug {

namespace {

using Game::ManagerSystem::FailType;

// Refused screws get another chance after this long without any tap (a swinging panel may have
// moved off them).
constexpr int kRetryRefusedAfterFrames = 60;
// How long the bot waits for a planned screw to come free, or for the result after the last
// planned tap, before it leaves the plan.
constexpr int kPlanPatienceFrames = 300;
// A planned screw the game refused (a panel moved over it between the bot's look and the tap)
// is tapped again once it has stayed uncovered this long, up to kPlanRetries times.
constexpr int kPlanSettleFrames = 30;
constexpr int kPlanRetries = 3;
// A result panel is tapped once it has been up this long (its opening animation has run), and a
// tap that changed nothing is followed by the next choice after this long.
constexpr int kPanelSettleFrames = 30;
constexpr int kPanelPatienceFrames = 120;
// The power-up: how long the bot keeps at it before it plays on without, the frames between its
// taps, and how often it presses the button (a press may have opened the buy panel first).
constexpr int kPowerUpPatienceFrames = 900;
constexpr int kPowerUpTapFrames = 30;
constexpr int kPowerUpPresses = 3;

Ravi::ItemType PowerUpItem(common::AutoplayPowerUp p) {
    switch (p) {
    case common::AutoplayPowerUp::Slot:
        return Ravi::ItemType::BonusSlot;
    case common::AutoplayPowerUp::Box:
        return Ravi::ItemType::BonusModule;
    default:
        return Ravi::ItemType::Hammer;
    }
}

template <class E> bool Has(ecs::World& world) {
    return Ravi::Ecs::HasEvent<E>(world);
}

// The Button on the object of a transform, or null.
const engine::Button* ButtonAt(const engine::Handle<engine::Transform>& t) {
    const engine::Transform* transform = t.Get();
    return transform ? transform->gameObject().GetComponent<engine::Button>() : nullptr;
}

} // namespace

AutoplayBot::AutoplayBot(common::AutoplayStrategy strategy, std::int64_t frameBudget,
                         WorldFinder findGameWorld, common::AutoplayReward reward, bool payContinue,
                         common::AutoplayPowerUp powerUp)
    : strategy_(strategy), reward_(reward), payContinue_(payContinue), budget_(frameBudget),
      powerUp_(powerUp), findGameWorld_(std::move(findGameWorld)) {
    if (powerUp_ == common::AutoplayPowerUp::None) powerUpStep_ = PowerUpStep::Done;
}

bool AutoplayBot::AfterFrame(engine::Engine& engine) {
    if (done_) return false;
    ++frames_;
    ecs::World* world = findGameWorld_ ? findGameWorld_() : nullptr;
    // The game world of the level before, switched off and waiting to be replaced, is not this
    // level's.
    if (world && !started_ && !world->updateEnabled()) world = nullptr;
    if (world) started_ = true;
    if (!world) board_.reset();
    if (ReleasePointer(engine, pendingUiUp_)) return true;
    if (world && phase_ == Phase::Playing) ReadResult(Board(*world));
    if (frames_ >= budget_) {
        Stop();
        return false;
    }
    if (!world) return true;
    // An advertisement in front of the game: the bot closes an interstitial by its button once it
    // settled, as a player would, and waits out a video.
    if (BKAdvertisementManager::Instance().showing()) {
        if (const engine::Button* close = Ads::OpenInterstitialCloseButton();
            close && ++adFrames_ >= kPanelSettleFrames) {
            adFrames_ = 0;
            TapButton(engine, close);
        }
        return true;
    }
    adFrames_ = 0;
    if (phase_ == Phase::Won) {
        AfterWin(engine, *world);
        return !done_;
    }
    if (phase_ == Phase::Lost) {
        AfterLoss(engine, *world);
        return !done_;
    }

    // A timed level's intro closes at a press anywhere: the middle of the screen.
    if (!pendingUp_ && Board(*world).TimerIntroToClose()) {
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::PlatformEvent down;
            down.kind = engine::PlatformEvent::Kind::PointerDown;
            down.position = camera->WorldToScreenPoint({0, 0, 0});
            engine.PushEvent(down);
            pendingUiUp_ = down.position;
        }
        return true;
    }
    if (ReleasePointer(engine, pendingUp_)) {
        if (TapTookEffect(*world)) {
            refused_.clear();
            planRefusals_ = 0;
            settleFrames_ = 0;
        } else {
            refused_.push_back(tapped_);
            if (tappedPlanned_) PlannedTapRefused();
        }
        return true;
    }
    if (CloseFeaturePopup(engine, *world)) return true;
    if (TakePowerUpPanel(engine, *world)) return true;
    if (UsePowerUp(engine, *world)) return true;
    Tap(engine, Board(*world));
    return true;
}

bool AutoplayBot::CloseFeaturePopup(engine::Engine& engine, ecs::World& world) {
    const engine::Button* ok = nullptr;
    if (!Board(world).FeaturePopupOpen(ok)) {
        featurePopupFrames_ = 0;
        return false;
    }
    if (++featurePopupFrames_ < kPanelSettleFrames) return true;
    featurePopupFrames_ = 0;
    TapButton(engine, ok);
    return true;
}

bool AutoplayBot::TakePowerUpPanel(engine::Engine& engine, ecs::World& world) {
    const board::PowerUpPurchasePanelComponent* panel = Board(world).OpenPowerUpPanel();
    if (!panel) {
        powerUpPanelFrames_ = 0;
        return false;
    }
    if (++powerUpPanelFrames_ < kPanelSettleFrames) return true;
    powerUpPanelFrames_ = 0;
    const engine::GameObject* price = panel->priceParent.Get();
    const bool gift = price && !price->activeSelf();
    const bool buy = !gift && powerUpStep_ != PowerUpStep::Done && !powerUpBought_;
    if (buy) powerUpBought_ = true;
    TapButton(engine, gift || buy ? panel->purchaseButton.Get() : panel->closeButton.Get());
    powerUpWait_ = 0;
    return true;
}

bool AutoplayBot::UsePowerUp(engine::Engine& engine, ecs::World& world) {
    if (powerUpStep_ == PowerUpStep::Done) return false;
    const Ravi::ItemType type = PowerUpItem(powerUp_);
    const std::string name(Ravi::ItemTypeName(type));
    for (const board::BoosterUsedEvent& used : Ravi::Ecs::ListenEvent<board::BoosterUsedEvent>(world))
        if (used.type == type) {
            powerUpUsed_ = true;
            powerUpStep_ = PowerUpStep::Done;
            return false;
        }
    // Asked for on the command line, so the reason it is not used is told with or without --log.
    const auto giveUp = [&](const std::string& why) {
        engine::Log::Report("Autoplay: " + why + "; playing on without the " + name);
        powerUpStep_ = PowerUpStep::Done;
        return false;
    };
    if (++powerUpFrames_ > kPowerUpPatienceFrames) return giveUp("the " + name + " took no effect");
    BoardReader& board = Board(world);
    // Popups first (the unlock gifts come at the start): the button is pressed on a clear screen.
    if (board.InputBlocked() || !board.Ready() || !board.Settled() || board.PopupPending()) return true;
    if (++powerUpWait_ < kPowerUpTapFrames) return true; // the last tap's panel or hand-over settles

    if (powerUpStep_ == PowerUpStep::Pressed && type == Ravi::ItemType::Hammer &&
        !Ravi::Ecs::Query<board::HammerReadyComponent>(world).IsEmpty()) {
        // The armed hammer strikes the middle of the panel of the highest layer.
        const engine::GameObject* top = nullptr;
        Ravi::Ecs::Query<board::PanelComponent, Ravi::Ecs::ObjectLink>(world).ForEach(
            [&](ecs::Entity e, board::PanelComponent&, Ravi::Ecs::ObjectLink& link) {
                const engine::GameObject* o = link.object.Get();
                if (!o || world.GetPool<board::PanelBreakSequenceComponent>().Has(e)) return;
                if (!top || o->layer() > top->layer()) top = o;
            });
        engine::Camera* camera = engine::Camera::main();
        if (!top || !camera) return giveUp("no panel to strike");
        engine::PlatformEvent down;
        down.kind = engine::PlatformEvent::Kind::PointerDown;
        down.position = camera->WorldToScreenPoint(top->transform().position());
        engine.PushEvent(down);
        pendingUiUp_ = down.position;
        powerUpStep_ = PowerUpStep::Struck;
        powerUpWait_ = 0;
        return true;
    }
    if (powerUpStep_ != PowerUpStep::Press && powerUpPresses_ >= kPowerUpPresses)
        return powerUpStep_ == PowerUpStep::Struck || giveUp("pressing the " + name + " button did nothing");
    const board::PowerUpButtonComponent* found = nullptr;
    Ravi::Ecs::Query<board::PowerUpButtonComponent>(world).ForEach(
        [&](ecs::Entity, board::PowerUpButtonComponent& b) {
            if (b.type == type) found = &b;
        });
    const engine::Button* button = found ? found->button.Get() : nullptr;
    if (!button) return giveUp("the HUD has no " + name + " button");
    if (const engine::GameObject* locked = found->lockedParent.Get(); locked && locked->activeInHierarchy())
        return giveUp("the " + name + " is locked on this save");
    if (!TapButton(engine, button)) return giveUp("the " + name + " button cannot be pressed (locked?)");
    ++powerUpPresses_;
    powerUpStep_ = PowerUpStep::Pressed;
    powerUpWait_ = 0;
    return true;
}

bool AutoplayBot::TapButton(engine::Engine& engine, const engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const engine::RectTransform* rect = button->gameObject().rectTransform();
    if (!rect) return false;
    const engine::RectF r = rect->ScreenRect();
    engine::PlatformEvent down;
    down.kind = engine::PlatformEvent::Kind::PointerDown;
    down.position = {r.x + r.w / 2, r.y + r.h / 2};
    engine.PushEvent(down);
    pendingUiUp_ = down.position;
    panelFrames_ = 0;
    ++panelTaps_;
    return true;
}

bool AutoplayBot::PanelReady() {
    return ++panelFrames_ >= (panelTaps_ == 0 ? kPanelSettleFrames : kPanelPatienceFrames);
}

template <class Panel> const Panel* AutoplayBot::FirstOf(ecs::World& world) {
    const Panel* panel = nullptr;
    Ravi::Ecs::Query<Panel>(world).ForEach([&](ecs::Entity, Panel& p) { panel = &p; });
    return panel;
}

template <class Panel> const Panel* AutoplayBot::PanelToTap(ecs::World& world) {
    return PanelReady() ? FirstOf<Panel>(world) : nullptr;
}

void AutoplayBot::AfterWin(engine::Engine& engine, ecs::World& world) {
    if (Has<Game::ManagerSystem::LevelEndEvent>(world)) { // the coins are in the save
        Finish(0, *outcome_);
        return;
    }
    const auto* menu = PanelToTap<ui::SuccessMenuComponent>(world);
    if (!menu) return;
    // The rewarded button first when asked for; once it gave nothing (skipped, or no video), the
    // continue button. While its spinner says the video is still loading, the bot waits for it
    // as a player would (its frame budget still counts).
    if (reward_ == common::AutoplayReward::Rewarded && panelTaps_ == 0) {
        auto& ads = Ravi::Ecs::RaviInject::GetInjection<services::AdsWrapper>(world);
        const bool loading = !ads.RewardedIsReady() &&
                             common::LaunchOptions::Current().rewardedAd != common::RewardedAdAnswer::None;
        if (loading) {
            if (!toldWaitingForVideo_) engine::Log::Info("Autoplay: waiting for the rewarded video to load");
            toldWaitingForVideo_ = true;
            return;
        }
        if (TapButton(engine, ButtonAt(menu->rewardedButtonTransform))) return;
    }
    TapButton(engine, ButtonAt(menu->continueButtonTransform));
}

void AutoplayBot::AfterLoss(engine::Engine& engine, ecs::World& world) {
    using namespace Game::ManagerSystem;
    if (Has<LevelRestartEvent>(world) || Has<LevelEndEvent>(world)) {
        Finish(0, *outcome_);
        return;
    }
    if (Has<KeepPlayingPurchasedEvent>(world)) { // the level goes on
        continued_ = true;
        phase_ = Phase::Playing;
        outcome_.reset();
        return;
    }
    // The try-again popup once the give-up steps are done; else the fail popup's buttons.
    if (!PanelReady()) return;
    if (const auto* again = FirstOf<ui::TryAgainPopupComponent>(world)) {
        TapButton(engine, again->restartButton.Get());
        return;
    }
    // Too few coins for the continue open the shop over the fail popup: the bot buys nothing.
    if (const auto* shop = FirstOf<ui::ShopComponent>(world)) {
        TapButton(engine, shop->closeButton.Get());
        return;
    }
    const auto* menu = FirstOf<ui::FailMenuComponent>(world);
    if (!menu) return;
    // One paid continue when asked for; refused (too few coins, or none offered) or after it,
    // give up: every press shows the next warning, the last one closes the popup.
    if (payContinue_ && !continued_ && panelTaps_ == 0 && TapButton(engine, menu->continueButton.Get()))
        return;
    if (payContinue_ && !continued_ && !continueRefusalTold_) {
        continueRefusalTold_ = true;
        const engine::Text* price = menu->continuePriceText.Get();
        const int coins = Ravi::Ecs::RaviInject::GetInjection<Ravi::DataManager>(world).GameData.money;
        engine::Log::Report("Autoplay: no continue was bought (" +
                            (price ? "price " + price->text + ", " : std::string()) + std::to_string(coins) +
                            " coins on the save); giving up");
    }
    TapButton(engine, menu->giveUpButton.Get());
}

BoardReader& AutoplayBot::Board(ecs::World& world) {
    if (!board_ || &board_->world() != &world) board_ = std::make_unique<BoardReader>(world);
    return *board_;
}

void AutoplayBot::ReadResult(BoardReader& board) {
    using namespace Game::ManagerSystem;
    ecs::World& world = board.world();
    // Read every frame: a level that does not load is skipped for the next one after the entity
    // was made.
    if (const ecs::Entity e = board.Level()) {
        const LevelDataComponent& data = world.GetPool<LevelDataComponent>().Get(e);
        level_ = data.playedLevel;
        askedLevel_ = data.level;
    }
    const std::string withContinue = continued_ ? " with a continue" : "";
    if (Ravi::Ecs::HasEvent<LevelSuccessEvent>(world)) {
        outcome_ = "won in " + std::to_string(taps_) + " taps" + withContinue;
        phase_ = Phase::Won;
    } else if (const auto fails = Ravi::Ecs::ListenEvent<LevelFailEvent>(world); !fails.empty()) {
        outcome_ = "lost (" + std::string(FailTypeName(fails.front().type)) + ") after " +
                   std::to_string(taps_) + " taps" + withContinue;
        phase_ = Phase::Lost;
    } else {
        return;
    }
    pendingUp_.reset(); // a screw tap under way no longer matters
    panelFrames_ = 0;
    panelTaps_ = 0;
}

bool AutoplayBot::TapTookEffect(ecs::World& world) const {
    if (!world.IsAlive(tapped_)) return true;
    const auto has = [&](auto tag) { return world.GetPool<decltype(tag)>().Has(tapped_); };
    return has(board::ScrewUpDownComponent{}) || has(board::NewSlotFoundComponent{}) ||
           has(board::GoToSlotComponent{}) || has(board::ScrewMoveComponent{}) ||
           has(board::PlacedOnColorSlotComponent{}) || has(board::PlacedOnGemericSlotComponent{});
}

void AutoplayBot::Tap(engine::Engine& engine, BoardReader& board) {
    ecs::World& world = board.world();
    if (board.InputBlocked() || !board.Ready() || !board.Settled()) return;
    if (strategy_ == common::AutoplayStrategy::Idle && taps_ > 0) return; // the level runs on by itself
    if (++idleFrames_ >= kRetryRefusedAfterFrames) {
        refused_.clear();
        idleFrames_ = 0;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Setting* setting = nullptr;
    if (Ravi::Ecs::RaviInject::HasWorldInjections(world))
        setting =
            dynamic_cast<Setting*>(Ravi::Ecs::RaviInject::GetWorldInjections(world).Find(typeid(Setting)));
    const float radius = setting ? setting->spherecastRadius : 0.5f;
    // A screw a blocker holds in place is waited for like a covered one.
    const CoverTest covered = [radius](ecs::World& w, ecs::Entity screw) {
        return HeldInPlace(w, screw) || PhysicsCovered(w, screw, radius);
    };
    std::optional<Choice> choice;
    if (strategy_ == common::AutoplayStrategy::Plan) choice = PlannedChoice(world, setting, covered);
    tappedPlanned_ = choice.has_value();
    if (strategy_ != common::AutoplayStrategy::Plan) choice = board.ChooseScrew(strategy_, covered, refused_);
    if (!choice) return;

    engine::PlatformEvent down;
    down.kind = engine::PlatformEvent::Kind::PointerDown;
    down.position = camera->WorldToScreenPoint(choice->position);
    engine.PushEvent(down);
    pendingUp_ = down.position;
    tapped_ = choice->screw;
    idleFrames_ = 0;
    ++taps_;
}

std::optional<Choice> AutoplayBot::PlannedChoice(ecs::World& world, const Setting* setting,
                                                 const CoverTest& covered) {
    if (!plan_) {
        if (setting) plan_ = PlanLevel(world, *setting);
        if (!plan_) {
            LeavePlan("the level could not be planned");
            return std::nullopt;
        }
    }
    if (planNext_ >= plan_->size()) { // the result follows once the last box has closed
        if (++waitedFrames_ >= kPlanPatienceFrames)
            LeavePlan("every planned screw was tapped but the level goes on");
        return std::nullopt;
    }
    const PlannedTap& next = (*plan_)[planNext_];
    const std::optional<Choice> choice = TapTarget(world, next.screw, nullptr);
    if (!choice) {
        LeavePlan("planned screw '" + next.id + "' is no longer on the board");
        return std::nullopt;
    }
    // A panel the plan has taken away still falls for a while, a hanging one may swing over. After
    // a refusal the screw must also stay uncovered for a while, so that the panel has moved on.
    const bool isCovered = covered(world, next.screw);
    settleFrames_ = isCovered ? 0 : settleFrames_ + 1;
    if (isCovered || (planRefusals_ > 0 && settleFrames_ < kPlanSettleFrames)) {
        if (++waitedFrames_ < kPlanPatienceFrames) return std::nullopt;
        LeavePlan("planned screw '" + next.id + "' stays covered");
        return std::nullopt;
    }
    waitedFrames_ = 0;
    ++planNext_;
    return choice;
}

void AutoplayBot::PlannedTapRefused() {
    if (strategy_ != common::AutoplayStrategy::Plan || planNext_ == 0) return;
    if (++planRefusals_ > kPlanRetries) {
        LeavePlan("the game refused planned screw '" + (*plan_)[planNext_ - 1].id + "' " +
                  std::to_string(planRefusals_) + " times");
        return;
    }
    --planNext_; // the same screw again, once the board has settled
    settleFrames_ = 0;
}

void AutoplayBot::LeavePlan(const std::string& why) {
    engine::Log::Warning("Autoplay: " + why + " after " + std::to_string(taps_) +
                         " taps; choosing greedily for the rest of the level");
    strategy_ = common::AutoplayStrategy::Best;
}

void AutoplayBot::Stop() {
    if (!done_) Finish(1, "unfinished after " + std::to_string(taps_) + " taps");
}

int AutoplayBot::LevelNumber() const {
    if (level_) return *level_;
    if (const auto& forced = common::LaunchOptions::Current().level) return *forced;
    return std::max(1, Ravi::DataManager::GetLevelFromJsonImmediate()); // 0: no save yet, a new player
}

void AutoplayBot::Finish(int exitCode, const std::string& outcome) {
    done_ = true;
    exitCode_ = exitCode;
    line_ = "level " + std::to_string(LevelNumber()) + ": " + outcome;
    if (powerUpUsed_) line_ += " using the " + std::string(Ravi::ItemTypeName(PowerUpItem(powerUp_)));
    if (level_ && askedLevel_ && *level_ != *askedLevel_)
        note_ =
            "level " + std::to_string(*askedLevel_) + " was refused; played level " + std::to_string(*level_);
}

int RunAutoplay(engine::Engine& engine, const common::LaunchOptions& options, std::int64_t frameBudget,
                AutoplayBot::WorldFinder findGameWorld, AutoplayBot::WorldFinder findHomeWorld,
                std::ostream& out, std::ostream& err) {
    for (int level = 0; level < std::max(1, options.autoplayLevels); ++level) {
        AutoplayBot bot(options.autoplayStrategy, frameBudget, findGameWorld, options.autoplayReward,
                        options.autoplayContinue, options.autoplayPowerUp);
        HomePlayTapper home(findHomeWorld);
        bool quit = false;
        while (!bot.done()) {
            if (!engine.StepFrame()) {
                bot.Stop(); // the game was quit (the window closed)
                quit = true;
                break;
            }
            bot.AfterFrame(engine);
            if (!bot.started()) home.AfterFrame(engine);
        }
        if (!bot.note().empty()) err << "knotrush: " << bot.note() << std::endl;
        out << bot.resultLine() << std::endl;
        if (bot.exitCode() != 0 || quit) return bot.exitCode() != 0 ? bot.exitCode() : 1;
    }
    // The frame that ended the last level sent its reports (the coins it paid, say); the analytics
    // read them a frame later, so the game runs that frame before it stops.
    engine.StepFrame();
    return 0;
}

} // namespace debug
