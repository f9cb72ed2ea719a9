/*
 * Runs a static game clock against a scripted HTTP client and a hand-moved time source, so no test
 * waits or touches the network. The clock keeps a base date, taken from the device or a server
 * reply less five hours, and adds the real time elapsed since. Requests are started by the clock,
 * answered through the scripted client and carried on by a frame step, which also handles retries.
 * Because the clock, its service and the log are global, the fixture installs its own and puts
 * things back after each test.
 */
#include "core/RaviDateTime.h"
#include "core/TimeApiRequest.h"
#include "engine/Http.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Ravi::DateTime;
using Ravi::DateTimeKind;
using Ravi::RaviDateTime;
using Ravi::TimeApiRequest;
using Ravi::TimeSpan;

namespace {

// Dereferences the result unchecked, so it may only be given dates that exist.
DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind = DateTimeKind::Unspecified) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, 0, kind);
}

class GameClock : public ::testing::Test {
protected:
    void SetUp() override {
        logWasOn_ = engine::Log::Enabled();
        engine::Log::SetEnabled(true);
        // Captures each log line for the tests and keeps the earlier sink so that TearDown can
        // restore it.
        previousSink_ =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view t) { logged.emplace_back(t); });
        // The sources read the fixture's members at each call, so a test moves time simply by
        // assigning to realtime or device.
        RaviDateTime::Initialise({[this] { return realtime; }, [this] { return device; }});
        RaviDateTime::SetTimeService(&http, "https://time.test/");
    }
    // The static clock holds lambdas that capture this fixture and a pointer to its client. Both
    // must be let go before the fixture is destroyed, or a later call would reach dead objects.
    void TearDown() override {
        RaviDateTime::SetTimeService(nullptr, "");
        RaviDateTime::Initialise();
        engine::Log::SetSink(previousSink_);
        engine::Log::SetEnabled(logWasOn_);
    }

    // One frame as the engine runs it: transfers complete, then the request objects step.
    void Frame() {
        http.Poll();
        RaviDateTime::Update();
    }
    // Fails the open request and runs the frame in which the clock reacts to it, including a retry
    // that is due at once.
    void Fail() {
        http.ReplyError(engine::HttpResponse::Result::ConnectionError);
        Frame();
    }
    bool Logged(std::string_view part) const {
        for (const auto& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    double realtime = 100.0;
    DateTime device = At(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    engine::ScriptedHttpClient http;
    std::vector<std::string> logged;

private:
    engine::Log::Sink previousSink_;
    bool logWasOn_ = false;
};

const char* kReply = R"({"currentLocalTime":"2025-07-04T12:00:00.1234567","timeZone":"UTC"})";
// The reply's 12:00 less the five hours, with its fraction of 1'234'567 ticks kept.
const DateTime kServerMinusFive = *DateTime::FromParts(2025, 7, 4, 7, 0, 0, 1'234'567);

} // namespace

TEST_F(GameClock, StartsFromTheDeviceMinusFiveHoursAndIgnoresLaterDeviceChanges) {
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 7, 0, 0));
    // Only elapsed real time counts: 90.5 s takes 07:00:00 to 07:01:30.5, while the device's jump
    // to 2030 has no effect until the clock is initialised again.
    realtime += 90.5;
    device = At(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 7, 1, 30) + TimeSpan::FromMilliseconds(500));

    // A restart takes the new device time.
    RaviDateTime::Initialise({[this] { return realtime; }, [this] { return device; }});
    EXPECT_EQ(RaviDateTime::Now(), At(2029, 12, 31, 19, 0, 0));
}

TEST_F(GameClock, ElapsedTimeIsRoundedToTheMillisecond) {
    // 0.4 ms of elapsed time rounds to nothing, and the 0.8 ms below rounds up to a full
    // millisecond.
    realtime = 100.0004;
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 7, 0, 0));
    realtime = 100.0008;
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 7, 0, 0) + TimeSpan::FromMilliseconds(1));
}

TEST_F(GameClock, ServerReplySetsTheClockAndItAdvancesFromThere) {
    RaviDateTime::ApiRequest();
    ASSERT_EQ(http.requested(), std::vector<std::string>{"https://time.test/api/TimeZone/zone?timeZone=UTC"});
    http.ReplySuccess(kReply);
    Frame();
    EXPECT_EQ(RaviDateTime::Now(), kServerMinusFive);
    realtime += 10;
    EXPECT_EQ(RaviDateTime::Now(), kServerMinusFive + TimeSpan::FromSeconds(10));
    // A further frame after success must not send another request.
    Frame();
    EXPECT_EQ(http.requested().size(), 1u);
}

TEST_F(GameClock, UnreadableReplyIsLoggedAndKeepsTheClockWithoutRetry) {
    // The bodies fail at different stages: not JSON, not an object, no field, a field that is not
    // text, and text that is not an accepted date. The last one fails only because of its Z
    // suffix.
    for (const char* body :
         {"not json", "[]", "{}", R"({"currentLocalTime":5})", R"({"currentLocalTime":"yesterday"})",
          R"({"currentLocalTime":"2025-07-04T12:00:00Z"})"}) {
        SCOPED_TRACE(body);
        logged.clear();
        const std::size_t before = http.requested().size();
        const DateTime was = RaviDateTime::Now();
        RaviDateTime::ApiRequest();
        http.ReplySuccess(body);
        Frame();
        // 60 s is well past the first 10 s retry wait, so a scheduled retry would show up in the
        // request count.
        realtime += 60;
        Frame();
        EXPECT_EQ(RaviDateTime::Now(), was + TimeSpan::FromSeconds(60));
        EXPECT_TRUE(Logged("currentLocalTime"));
        EXPECT_EQ(http.requested().size(), before + 1);
        EXPECT_EQ(http.openCount(), 0u);
        RaviDateTime::Initialise({[this] { return realtime; }, [this] { return device; }});
    }
}

TEST_F(GameClock, BadRepliesAreReportedWithTheLogOff) {
    const std::string padded = R"({"currentLocalTime":"2025-07-04T12:00:00","pad":")";
    const auto reply = [&](std::size_t size) {
        // Pads the body to an exact size. The 2 stands for the closing quote and brace, so a reply
        // of exactly MaxReplyBytes can be shown to pass and one byte more to fail.
        return padded + std::string(size - padded.size() - 2, ' ') + "\"}";
    };
    const struct {
        std::string body;
        const char* why; // nullptr: a good reply
    } cases[] = {
        {"[]", "no readable currentLocalTime"},
        {R"({"currentLocalTime":"soon"})", "currentLocalTime is not a date"},
        {reply(TimeApiRequest::MaxReplyBytes + 1), "larger than 65536 bytes"},
        {reply(TimeApiRequest::MaxReplyBytes), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 30));
        RaviDateTime::Initialise({[this] { return realtime; }, [this] { return device; }});
        // Logging is off only while the reply is handled. A bad reply must still reach the sink as
        // exactly one line, and a good one must add none.
        engine::Log::SetEnabled(false);
        logged.clear();
        const std::size_t asked = http.requested().size();
        const DateTime was = RaviDateTime::Now();
        RaviDateTime::ApiRequest();
        http.ReplySuccess(c.body);
        Frame();
        engine::Log::SetEnabled(true);
        if (c.why) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_TRUE(Logged(c.why)) << logged[0];
            EXPECT_EQ(RaviDateTime::Now(), was);
        } else {
            EXPECT_TRUE(logged.empty());
            EXPECT_EQ(RaviDateTime::Now(), At(2025, 7, 4, 7, 0, 0));
        }
        EXPECT_EQ(http.requested().size(), asked + 1); // a bad reply is not asked again
        EXPECT_EQ(http.openCount(), 0u);
    }
}

TEST(TimeApiRequest, ReadsTheReplyBodyAlone) {
    const auto data = TimeApiRequest::ReadJsonData(kReply);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->currentLocalTime, "2025-07-04T12:00:00.1234567");
    // The last body is cut off before its closing brace, so a readable field does not rescue
    // incomplete JSON.
    for (const char* body :
         {"not json", "[]", "{}", R"({"currentLocalTime":5})", R"({"currentLocalTime":"x")"})
        EXPECT_FALSE(TimeApiRequest::ReadJsonData(body)) << body;
}

TEST_F(GameClock, OfflineFollowsTheDeviceAndAsksNothing) {
    RaviDateTime::SetTimeService(&http, "");
    RaviDateTime::ApiRequest();
    Frame();
    realtime += 30;
    // Regaining focus normally starts a new request, but here it must stay silent too, and the
    // clock simply runs on by 30 s.
    RaviDateTime::OnApplicationFocus(true);
    Frame();
    EXPECT_TRUE(http.requested().empty());
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 7, 0, 30));
}

TEST_F(GameClock, FailuresRetryAtOnceThenWithGrowingWaits) {
    RaviDateTime::ApiRequest();
    Fail();
    ASSERT_EQ(http.requested().size(), 2u); // the first failure retries at once
    EXPECT_TRUE(Logged("ConnectionError"));
    // Each wait is twice the previous one plus one second. Every round fails the open request,
    // checks that nothing is sent half a second early, and then expects one new request when the
    // wait is up.
    for (const double wait : {10.0, 21.0, 43.0, 87.0}) {
        SCOPED_TRACE(wait);
        const std::size_t asked = http.requested().size();
        Fail();
        realtime += wait - 0.5;
        Frame();
        EXPECT_EQ(http.requested().size(), asked);
        realtime += 0.5;
        Frame();
        EXPECT_EQ(http.requested().size(), asked + 1);
    }
    http.ReplySuccess(kReply);
    Frame();
    EXPECT_EQ(RaviDateTime::Now(), kServerMinusFive);
}

TEST_F(GameClock, ProtocolAndDataErrorsAreRetriedToo) {
    RaviDateTime::ApiRequest();
    // Both errors are scripted ahead of a single frame. The first request takes one and its
    // immediate retry the other, so two requests are made and a third has to wait.
    http.ReplyError(engine::HttpResponse::Result::ProtocolError);
    http.ReplyError(engine::HttpResponse::Result::DataProcessingError);
    Frame();
    EXPECT_EQ(http.requested().size(), 2u);
    EXPECT_TRUE(Logged("ProtocolError"));
    EXPECT_TRUE(Logged("DataProcessingError"));
    EXPECT_EQ(http.openCount(), 0u); // waiting 10 s
}

TEST(TimeApiRequestDelay, GrowsAndIsCappedAtAnHour) {
    struct Case {
        std::int64_t delay, next;
    };
    // The rule is 2 * delay + 1 with a limit of 3600: 1407 gives 2815, and 2815 would give 5631
    // but is capped. Zero and negative delays start at 10. Doubling INT64_MAX would overflow, so
    // large values must be caught before the multiplication.
    for (const Case c :
         {Case{0, 10}, Case{10, 21}, Case{21, 43}, Case{43, 87}, Case{87, 175}, Case{1407, 2815},
          Case{2815, 3600}, Case{3600, 3600}, Case{INT64_MAX, 3600}, Case{-7, 10}})
        EXPECT_EQ(TimeApiRequest::NextDelay(c.delay), c.next) << c.delay;
}

TEST_F(GameClock, FocusRegainedResyncsWithoutMovingTheClock) {
    RaviDateTime::ApiRequest();
    http.ReplySuccess(kReply);
    Frame();
    realtime += 3600; // an hour in the background
    const DateTime beforeFocus = RaviDateTime::Now();
    RaviDateTime::OnApplicationFocus(true);
    // The old base stays in use until the new reply arrives, so the player sees no jump back to
    // device time. The reply then moves the clock from just after 08:00 to 09:00.
    EXPECT_EQ(RaviDateTime::Now(), beforeFocus);
    EXPECT_EQ(http.requested().size(), 2u);
    // The new request object replaces the old one rather than joining it.
    EXPECT_EQ(RaviDateTime::RequestObjectCount(), 1u);

    http.ReplySuccess(R"({"currentLocalTime":"2025-07-04T14:00:00"})");
    Frame();
    EXPECT_EQ(RaviDateTime::Now(), At(2025, 7, 4, 9, 0, 0));
}

TEST_F(GameClock, FocusBeforeTheFirstFrameOrFocusLostIsIgnored) {
    RaviDateTime::ApiRequest();
    // ApiRequest has already sent a request and no frame has run yet, so a focus event at this
    // point must not send a second one.
    RaviDateTime::OnApplicationFocus(true);
    Frame();
    RaviDateTime::OnApplicationFocus(false);
    EXPECT_EQ(http.requested().size(), 1u);
    EXPECT_EQ(RaviDateTime::RequestObjectCount(), 1u);
}

TEST_F(GameClock, FocusRegainedEndsTheOldObjectsRequestAndRetry) {
    RaviDateTime::ApiRequest();
    Frame();
    Fail();
    // The first failure used up the immediate retry, so two requests have been made and this
    // failure starts the first timed wait.
    Fail(); // the old object now waits 10 s
    ASSERT_EQ(http.requested().size(), 2u);
    RaviDateTime::OnApplicationFocus(true);
    ASSERT_EQ(http.requested().size(), 3u);
    // 100 s is far beyond the old object's wait. The count staying at 3 shows that its retry went
    // with it.
    realtime += 100;
    Frame();
    EXPECT_EQ(http.requested().size(), 3u);
    EXPECT_EQ(http.openCount(), 1u);

    // A request in flight is dropped as well: its reply can no longer set the clock.
    Frame();
    RaviDateTime::OnApplicationFocus(true);
    // One open request rather than two means that the earlier transfer was closed when the new one
    // began.
    EXPECT_EQ(http.openCount(), 1u);
    EXPECT_EQ(RaviDateTime::RequestObjectCount(), 1u);
}

TEST_F(GameClock, TestLocalTimeSetsTheBaseFromDateText) {
    // The text is taken as the clock's own time, without the five hours that device and server
    // times lose. Unreadable text is logged and leaves the base alone.
    RaviDateTime::TestLocalTime("05/01/2024 17:04:09");
    realtime += 5;
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 17, 4, 14));
    RaviDateTime::TestLocalTime("someday");
    EXPECT_TRUE(Logged("someday"));
    EXPECT_EQ(RaviDateTime::Now(), At(2024, 5, 1, 17, 4, 14));
}
