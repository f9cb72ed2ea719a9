/*
 * Checks the timing and chance behind simulated opponents: when their levels fall due, how wins,
 * profiles, scores, names and avatars are drawn, and which profile lists are refused. Times are
 * offsets from a join time, and the current time is passed in, so hours of play are checked
 * without waiting. The draws share one global random source; the tests that draw seed it first,
 * which makes their counts repeatable. The home handler and the start popup helpers are covered
 * with plain values as well, without a scene.
 */
#include "events/framework/SimulatedOpponents.h"

#include "engine/Paths.h"
#include "engine/Random.h"
#include "events/framework/GameEventKit.h"
#include "support/GameEventSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace so = Ravi::SimulatedOpponents;
using Ravi::DateTime;
using Ravi::TimeSpan;

namespace {

Ravi::RaviTimeSpan Hours(int h) {
    return gametest::Span(0, h);
}

// The session opens `startHour` hours after the join, not at an hour of the day. Fields not set
// here keep their defaults.
so::PlaySession Session(int startHour, int hours, int levels, float percent) {
    so::PlaySession s;
    s.startTime = Hours(startHour);
    s.duration = Hours(hours);
    s.levelCount = levels;
    s.sessionWinPercentage = percent;
    return s;
}

} // namespace

TEST(SimulatedOpponents, DueTimesShareTheSessionEvenly) {
    const DateTime join = gametest::At(2026, 3, 2, 10);
    const so::PlaySession s = Session(1, 2, 4, 50);
    // The session opens 60 minutes after the join and lasts 120, so four levels get 30 minutes
    // each. A level is due at the end of its share: level 1 at 60 + 30 = 90, level 4 at 180, just
    // as the session closes.
    const int minutes[] = {90, 120, 150, 180};
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(so::GetTimeToPlayLevel(s, level, join), join + TimeSpan::FromMinutes(minutes[level - 1]));
    // Whole seconds round half to even.
    EXPECT_EQ(so::GetTotalTimeInSeconds(TimeSpan::FromMilliseconds(2500)), 2);
    // A tie goes to the even neighbour: 2.5 goes down to 2 but 3.5 goes up to 4. Rounding halves
    // up would have made the first one 3.
    EXPECT_EQ(so::GetTotalTimeInSeconds(TimeSpan::FromMilliseconds(3500)), 4);
    EXPECT_EQ(so::GetTotalTimeInSeconds(TimeSpan(INT64_MAX)), INT32_MAX) << "clamped, not undefined";
}

TEST(SimulatedOpponents, WinRollsAndWeightedPicksWithASeededSource) {
    engine::Random::InitState(7);
    int always = 0, never = 0;
    for (int i = 0; i < 1000; ++i) {
        always += so::DidHitPercentage(100);
        never += so::DidHitPercentage(0);
    }
    EXPECT_EQ(always, 1000);
    // One hit in a thousand is tolerated at 0 percent, while 100 percent has to hit without
    // exception.
    EXPECT_LE(never, 1);

    std::vector<so::WeightedProfile> profiles(3);
    // The weights add up to 4, so profile 0 should get 4000 / 4 = 1000 picks. The standard
    // deviation is about 27, which puts the tolerance of 120 beyond four of them.
    profiles[0].weight = 1;
    profiles[1].weight = 0;
    profiles[2].weight = 3;
    int counts[3] = {};
    engine::Random::InitState(11);
    for (int i = 0; i < 4000; ++i)
        ++counts[so::GetRandomProfileIndex(profiles)];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_EQ(so::GetRandomProfileIndex(std::span(profiles).first(1)), 0);
    so::PlayerProfile league;
    // The interval is half-open: 20, 21 and 22 may come up, 23 may not.
    league.initialUserScoreRandomInterval = {20, 23};
    for (int i = 0; i < 50; ++i) {
        const int score = so::GetRandomScore(league);
        EXPECT_TRUE(score >= 20 && score < 23) << score;
    }
    // The same seed replays the same picks.
    engine::Random::InitState(5);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i)
        a.push_back(so::GetRandomProfileIndex(profiles));
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i)
        b.push_back(so::GetRandomProfileIndex(profiles));
    EXPECT_EQ(a, b);
}

TEST(SimulatedOpponents, AUserAwayForLongCatchesUpAtOnceThenHasNothingLeft) {
    so::PlayerProfile profile;
    // Levels of the first session fall due at 40, 80 and 120 minutes, those of the second at 330
    // and 360. Winning percentages of 100 and 0 make the recorded results predictable.
    profile.playSessions = {Session(0, 2, 3, 100), Session(5, 1, 2, 0)};
    const DateTime join = gametest::At(2026, 3, 1);
    // PlayDueLevels() moves both of these forward, so successive calls go on where the last one
    // stopped. Sessions count from 0, levels from 1.
    int session = 0, level = 1;
    std::vector<std::pair<int, bool>> played;
    const auto record = [&](int s, bool won) { played.emplace_back(s, won); };
    engine::Random::InitState(3);
    // At 1 h 20 min two levels of the first session are due (40 and 80 minutes).
    EXPECT_EQ(so::PlayDueLevels(profile, session, level, join, join + TimeSpan::FromMinutes(80), record), 2);
    // The second level is due at exactly the time passed in and still counts as played, so level 3
    // of the same session is next.
    EXPECT_EQ(session, 0);
    EXPECT_EQ(level, 3);
    // A day later everything is played in one step.
    EXPECT_EQ(so::PlayDueLevels(profile, session, level, join, join + TimeSpan::FromDays(1), record), 3);
    // One level was left in session 0 and two in session 1, hence three plays. An index one past
    // the last session marks the profile as played out, and the later call finds nothing to do.
    EXPECT_EQ(session, 2);
    EXPECT_EQ(so::PlayDueLevels(profile, session, level, join, join + TimeSpan::FromDays(2), record), 0);
    const std::vector<std::pair<int, bool>> expected{{0, true}, {0, true}, {0, true}, {1, false}, {1, false}};
    EXPECT_EQ(played, expected);
}

TEST(SimulatedOpponents, DrawsOfDistinctNamesAndAvatarsAlwaysEnd) {
    common::NicknameDatabaseSO names;
    names.nicknames = {"A", "B", "C"};
    // With no chance of a made-up name, a negative id can only mean that the list has run out.
    names.createUsernameChance = 0;
    common::AvatarDatabaseSO avatars;
    avatars.avatarSpriteList = {"a.png", "b.png"};
    engine::Random::InitState(9);
    std::vector<int> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(so::DrawUniqueNicknameId(names, taken));
    std::vector<int> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    // A made-up name drawn too early would have a negative id and sort in front of 0.
    EXPECT_EQ(sorted.front(), 0) << "all three names are used before any made-up one";
    // Every name taken: a made-up one (negative id), not an endless loop.
    const int fourth = so::DrawUniqueNicknameId(names, taken);
    EXPECT_LT(fourth, 0);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(names.Get(fourth).nickname.rfind("User", 0), 0u);
    // With both avatars taken no different one exists, so a repeat is accepted as long as it is a
    // valid index.
    const std::vector<int> both{0, 1};
    const int repeat = so::DrawDifferentAvatarId(avatars, both);
    EXPECT_TRUE(repeat == 0 || repeat == 1);
    const std::vector<int> one{0};
    int different = 0;
    for (int i = 0; i < 50; ++i)
        different += so::DrawDifferentAvatarId(avatars, one) == 1;
    // Two tries both miss with a chance of 1/2 * 1/2, leaving 3/4, or about 37 of 50 draws. The
    // bound of 30 leaves room for chance.
    EXPECT_GT(different, 30) << "two tries at one free avatar of two find it three times in four";
}

TEST(SimulatedOpponents, ProfileListsTheArithmeticCannotUseAreRefused) {
    struct Case {
        const char* what;
        std::vector<so::WeightedProfile> profiles;
        const char* field;
    };
    // Each bad profile below is a copy of this one with a single value changed, so a refusal can
    // only come from that value.
    so::WeightedProfile good;
    good.profile.playSessions = {Session(0, 1, 2, 50)};
    so::WeightedProfile noLevels = good;
    noLevels.profile.playSessions[0].levelCount = 0;
    so::WeightedProfile weightless = good;
    weightless.weight = 0;
    so::WeightedProfile negative = good;
    negative.weight = -2;
    so::WeightedProfile backwards = good;
    backwards.profile.initialUserScoreRandomInterval = {40, 10};
    const Case cases[] = {
        {"an empty list", {}, "'profiles'"},
        {"a session of no levels", {good, noLevels}, "'profiles[1].playSessions[0].levelCount'"},
        {"no weight at all", {weightless}, "'profiles' has no weight"},
        {"a negative weight", {negative, good}, "'profiles[0].weight'"},
        {"a starting-score interval backwards",
         {backwards},
         "'profiles[0].profile.initialUserScoreRandomInterval'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ravi::GameEventValidation v("events/race.json");
        so::ValidateProfiles(v, c.profiles);
        // Fatal on purpose: front() on an empty list of refusals would be undefined.
        ASSERT_FALSE(v.ok());
        EXPECT_NE(v.refusals().front().find(c.field), std::string::npos) << v.refusals().front();
    }
    // The unspoiled profile has to pass alone, or the refusals above would prove nothing.
    Ravi::GameEventValidation fine("events/race.json");
    so::ValidateProfiles(fine, std::vector<so::WeightedProfile>{good});
    EXPECT_TRUE(fine.ok());
}

TEST(HomeHandler, EachStatusTakesItsSteps) {
    using S = Ravi::GameEventStatus;
    struct Case {
        S status;
        const char* steps;
    };
    // The words are appended as the steps run, so the strings fix their order and number too: a
    // ready event starts before its icon is made.
    const Case cases[] = {{S::Closed, ""},
                          {S::Finished, "settle "},
                          {S::Ready, "start icon "},
                          {S::Locked, "icon "},
                          {S::Started, "icon "}};
    for (const Case& c : cases) {
        std::string taken;
        Ravi::GameEventKit::RunHomeHandler(
            c.status, {[&] { taken += "settle "; }, [&] { taken += "start "; }, [&] { taken += "icon "; }});
        EXPECT_EQ(taken, c.steps) << static_cast<int>(c.status);
    }
}

TEST(SimulatedOpponents, TheShippedProfilesAndNamesServeEveryBoard) {
    struct Case {
        const char* file;
        bool sessions;
    };
    const Case files[] = {{"events/profiles/balloonRacePlayerProfiles.json", true},
                          {"events/profiles/treasureClimbPlayerProfiles.json", true},
                          {"events/profiles/leaguesPlayerProfiles.json", true},
                          {"events/profiles/bullseyePlayerProfiles.json", true},
                          {"events/profiles/tugOfWarPlayerProfiles.json", false}};
    for (const Case& c : files) {
        SCOPED_TRACE(c.file);
        std::vector<so::WeightedProfile> profiles;
        Ravi::GameEventValidation v(c.file);
        EXPECT_TRUE(so::LoadWeightedProfiles(engine::Paths::Asset(c.file), profiles, v, c.sessions));
        EXPECT_FALSE(profiles.empty());
    }
    // The biggest board (50 rows, the player included) draws 49 distinct names from the list.
    common::NicknameDatabaseSO names;
    ASSERT_TRUE(names.LoadFromFile(engine::Paths::Asset("settings/nicknameDatabase.json")));
    EXPECT_GE(names.nicknames.size(), 49u);
}

TEST(StartPopup, AvailabilityAndTheStagedSearch) {
    struct Case {
        int max, tries;
        const char* text;
        bool start;
    };
    // Tries are taken off the maximum and the result stops at 0: 3 - 5 shows as 0, not -2. Start
    // and refill exclude each other.
    const Case cases[] = {{3, 0, "3/3 Available", true},
                          {3, 1, "2/3 Available", true},
                          {3, 3, "0/3 Available", false},
                          {3, 5, "0/3 Available", false}};
    for (const Case& c : cases) {
        const auto a = Ravi::GameEventKit::GetAvailability(c.max, c.tries);
        EXPECT_EQ(a.text, c.text);
        EXPECT_EQ(a.showStart, c.start);
        EXPECT_EQ(a.showRefill, !c.start);
    }
    // Ten racers, an 8 s search and a 1 s end delay, at 60 frames a second.
    engine::Random::InitState(21);
    // Nine opponents are searched for because the player is the tenth racer, which is also why the
    // counter opens at 1/10 with nobody found.
    auto search = Ravi::GameEventKit::OpponentSearch::Begin(9, 8, 1.f);
    ASSERT_EQ(search.times.size(), 9u);
    EXPECT_TRUE(std::is_sorted(search.times.begin(), search.times.end()));
    EXPECT_EQ(search.times.back(), 8.f);
    EXPECT_EQ(search.CounterText(), "1/10");
    int frames = 0, allFoundAt = -1;
    std::vector<int> counts;
    // About 480 frames of search and 60 of delay are expected; the limit of 2000 only keeps a
    // search that never finishes from hanging the run.
    while (!search.Advance(1.f / 60) && frames < 2000) {
        ++frames;
        // Only changes of the count are kept, so a frame that found two opponents would leave a
        // gap in the sequence checked below.
        if (counts.empty() || counts.back() != search.foundCount) counts.push_back(search.foundCount);
        if (search.foundCount == 9 && allFoundAt < 0) allFoundAt = frames;
    }
    EXPECT_EQ(search.CounterText(), "10/10");
    EXPECT_EQ(counts.back(), 9);
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], counts[i - 1] + 1) << "at most one opponent a frame";
    // The last opponent is due at 8 s, frame 480. Two frames of slack cover the rounding of summed
    // 1/60 steps.
    EXPECT_LE(allFoundAt, 8 * 60 + 2);
    EXPECT_NEAR(frames - allFoundAt, 60, 2) << "the join waits the end delay";
}
