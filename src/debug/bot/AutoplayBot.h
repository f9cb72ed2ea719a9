#pragma once
#include "common/launch/LaunchOptions.h"
#include "debug/bot/BotChoice.h"
#include "debug/bot/BotPlan.h"
#include "ecs/framework/Entity.h"
#include "ecs/framework/World.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/UiComponents.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Setting;

namespace debug {

// Plays the game scene's level through the real pointer path: between frames it reads the board
// and, once nothing moves, pushes a tap (pointer down in one frame, up in the next) at the screen
// point of the chosen screw into the engine's input. It never changes game state itself. The
// Plan strategy solves the level's file at the start and taps the winning sequence. A planned
// screw that is covered is waited for; one the game refused is tapped again once it has stayed
// uncovered for a while (a falling or swinging panel crossed it), a few times. Once the real
// board departs from the plan for good (a planned screw stays covered, is gone or keeps being
// refused) the bot logs that and chooses greedily for the rest of the level.
//
// After the level's result it taps the result panels as a player would: after a win the success
// screen's continue button (or, asked for, its rewarded button, falling back to the continue
// button when no video grants the reward), and it stops once the level ends, so the coins are in
// the save; after a loss the fail menu's give-up button until the popup closes, then the try-again
// popup's restart, stopping once the level restarts or ends, or, asked for, once the continue
// button (a paid continue) and plays on. It also stops when the frame
// budget runs out.
class AutoplayBot {
public:
    // The game scene's world, null while no game scene runs; the bot looks it up every frame.
    using WorldFinder = std::function<ecs::World*()>;

    AutoplayBot(common::AutoplayStrategy strategy, std::int64_t frameBudget, WorldFinder findGameWorld,
                common::AutoplayReward reward = common::AutoplayReward::Plain, bool payContinue = false,
                common::AutoplayPowerUp powerUp = common::AutoplayPowerUp::None);

    // Call after each engine frame; false once the bot is done.
    bool AfterFrame(engine::Engine& engine);
    // Ends the run now as unfinished (unless it is done already).
    void Stop();

    bool done() const { return done_; }
    // The level's game world has been seen (a game world still running, not one that is leaving).
    bool started() const { return started_; }
    // 0 for a won or lost level, 1 when the level had no result within the budget.
    int exitCode() const { return exitCode_; }
    // "level N: won in K taps", "level N: lost (OutOfSlots) after K taps" or
    // "level N: unfinished after K taps", with " with a continue" after a paid continue and
    // " using the Hammer" (BonusSlot, BonusModule) once the asked-for power-up took effect; empty
    // until done.
    const std::string& resultLine() const { return line_; }
    // "level 6 was refused; played level 7" when the level asked for would not load and the
    // next in play order was played (the result line names the one played); empty otherwise.
    const std::string& note() const { return note_; }
    int taps() const { return taps_; }

private:
    enum class Phase { Playing, Won, Lost };

    // The reader of this world's board, made anew when the game world is another one.
    BoardReader& Board(ecs::World& world);
    void ReadResult(BoardReader& board);
    void Finish(int exitCode, const std::string& outcome);
    void Tap(engine::Engine& engine, BoardReader& board);
    bool TapTookEffect(ecs::World& world) const;
    std::optional<Choice> PlannedChoice(ecs::World& world, const Setting* setting, const CoverTest& covered);
    // The game refused the last planned tap: that screw is planned again, or the plan is left
    // after too many refusals.
    void PlannedTapRefused();
    void LeavePlan(const std::string& why);
    int LevelNumber() const;
    // After the result: the panel taps, and whether the bot is done with the level.
    void AfterWin(engine::Engine& engine, ecs::World& world);
    void AfterLoss(engine::Engine& engine, ecs::World& world);
    // Presses the middle of the button's rectangle (down now, up next frame) when it is on screen
    // and can be pressed; false otherwise.
    bool TapButton(engine::Engine& engine, const engine::Button* button);
    // The asked-for power-up, once, before the screws: a press of its HUD button (the gift or buy
    // panel taken when it opens), then for the hammer a strike on the top panel. True while it
    // holds the bot's tap for this frame.
    bool UsePowerUp(engine::Engine& engine, ecs::World& world);
    // An open power-up panel, once it has settled: a gift is claimed, a buy panel bought from when
    // it sells the asked-for power-up (once), else closed. True while a panel is open.
    bool TakePowerUpPanel(engine::Engine& engine, ecs::World& world);
    // A new feature's introduction popup on screen: its button, once it has settled.
    bool CloseFeaturePopup(engine::Engine& engine, ecs::World& world);
    // The result panel's component once the panel has been up long enough for the next tap.
    template <class Panel> const Panel* PanelToTap(ecs::World& world);
    // Counts a frame since the result or the last panel tap; true once the next tap may come.
    bool PanelReady();
    template <class Panel> static const Panel* FirstOf(ecs::World& world);

    common::AutoplayStrategy strategy_;
    common::AutoplayReward reward_;
    bool payContinue_;
    std::int64_t budget_;
    std::int64_t frames_ = 0;
    int taps_ = 0;
    std::optional<int> level_;                // the number of the level played, once its entity was seen
    std::optional<int> askedLevel_;           // the number of the level chosen for the scene
    std::optional<std::string> outcome_;      // set at the first result, reported one frame later
    std::optional<engine::Vec2> pendingUp_;   // where the pointer went down last frame
    std::optional<engine::Vec2> pendingUiUp_; // the same for a panel button
    Phase phase_ = Phase::Playing;
    int panelFrames_ = 0;              // frames since the result (or since the last panel tap)
    int panelTaps_ = 0;                // panel buttons pressed since the result
    bool continued_ = false;           // a continue was paid for
    bool continueRefusalTold_ = false; // said once why the asked-for continue was not bought
    bool toldWaitingForVideo_ = false;
    int adFrames_ = 0; // frames an advertisement has been in front of the game
    common::AutoplayPowerUp powerUp_;
    enum class PowerUpStep { Press, Pressed, Struck, Done };
    PowerUpStep powerUpStep_ = PowerUpStep::Press;
    int powerUpFrames_ = 0;  // frames spent on the power-up so far
    int powerUpWait_ = 0;    // frames since the last power-up tap
    int powerUpPresses_ = 0; // presses of its button
    bool powerUpUsed_ = false;
    int powerUpPanelFrames_ = 0; // frames the open power-up panel has been waited for
    int featurePopupFrames_ = 0; // and the open feature popup
    bool powerUpBought_ = false; // the buy panel's purchase was pressed
    ecs::Entity tapped_;
    bool tappedPlanned_ = false;
    std::optional<std::vector<PlannedTap>> plan_; // made at the first tap of the Plan strategy
    std::size_t planNext_ = 0;
    int waitedFrames_ = 0; // frames the plan has been waiting for its next tap
    int planRefusals_ = 0; // times the game refused the next planned screw
    int settleFrames_ = 0; // frames the next planned screw has been uncovered in a row
    WorldFinder findGameWorld_;
    std::unique_ptr<BoardReader> board_; // dropped whenever no game world is found
    std::vector<ecs::Entity> refused_;   // tapped without effect since the board last changed
    int idleFrames_ = 0;
    bool done_ = false;
    bool started_ = false;
    int exitCode_ = 1;
    std::string line_;
    std::string note_;
};

// Runs the engine frame by frame with the bot for options.autoplayLevels levels in a row (each with
// its own frame budget), pressing the home screen's play button between them when a level ends
// there; writes one line per level to out (and any note to err) and returns the first non-zero
// exit code, stopping at it. After the last level one more frame runs, so that what the ending
// frame sent is reported.
int RunAutoplay(engine::Engine& engine, const common::LaunchOptions& options, std::int64_t frameBudget,
                AutoplayBot::WorldFinder findGameWorld, AutoplayBot::WorldFinder findHomeWorld,
                std::ostream& out, std::ostream& err);

} // namespace debug
