/*
 * Exercises remote config lookups, level and transaction reports, conversion value requests and
 * the reading of offer layouts from JSON. The report tests run against a temporary data directory
 * and an in-memory preference store, since a report both updates stored counters and appends a
 * line to a spool file. The conversion value test replaces the network and the timer with lambdas
 * that answer at once, so a whole retry sequence finishes inside one call.
 */
#include "services/analytics/Walrus.h"
#include "services/publisher/ConversionValue.h"
#include "services/publisher/OfferUIData.h"
#include "services/publisher/Publisher.h"

#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(WalrusRemoteConfig, GettersFallBackToTheirDefaults) {
    auto& remote = WalrusSDK::RemoteConfig::GetInstance();
    remote.Clear();
    // Instance() stays null until a document has been loaded, whereas GetInstance() returns the
    // object even when its table is empty.
    EXPECT_EQ(WalrusSDK::RemoteConfig::Instance(), nullptr);
    ASSERT_TRUE(remote.LoadFromJsonText(
        R"({"inter_start_level": "abc", "rate_us_level": 12, "text_level": "7", "flag": "True", "off": false, "none": null})"));
    EXPECT_NE(WalrusSDK::RemoteConfig::Instance(), nullptr);
    // Text that is not a number gives the default, while the text "7" below is converted to 7.
    EXPECT_EQ(remote.GetInt("inter_start_level", 20), 20);
    EXPECT_EQ(remote.GetInt("rate_us_level", 8), 12);
    EXPECT_EQ(remote.GetInt("text_level", 0), 7);
    EXPECT_EQ(remote.GetInt("missing", 5), 5);
    EXPECT_TRUE(remote.GetBool("flag", false));
    EXPECT_FALSE(remote.GetBool("off", true));
    EXPECT_TRUE(remote.GetBool("inter_start_level", true)) << "not a flag: the default";
    // A JSON null counts as a missing key, so the default is returned.
    EXPECT_EQ(remote.Get("none", "def"), "def");
    EXPECT_EQ(remote.Get("text_level", ""), "7");
    // The top level must be an object. An array is refused before the existing entries are
    // touched, so rate_us_level is still 12.
    EXPECT_FALSE(remote.LoadFromJsonText("[1]"));
    EXPECT_EQ(remote.GetInt("rate_us_level", 8), 12) << "a bad document leaves the table";
    // The config is shared by the whole process, so it is emptied for whichever test runs next.
    remote.Clear();
}

// Gives each test an empty data directory and store, and puts the previous ones back afterwards.
class WalrusReports : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("knot-walrus-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        // Has to be read before SetDataDir replaces it, or TearDown would have nothing to restore.
        previousDir_ = engine::Paths::DataDir();
        engine::Paths::SetDataDir(dir_.string());
        previous_ = engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>());
    }
    void TearDown() override {
        engine::SetCurrentPreferenceStore(std::move(previous_));
        engine::Paths::SetDataDir(previousDir_);
        std::filesystem::remove_all(dir_);
    }
    // Returns the spooled reports in the order written, one per line. A spool file that does not
    // exist gives an empty list.
    std::vector<std::string> Spool() const {
        std::ifstream in(dir_ / Walrus::kSpoolFile);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    std::filesystem::path dir_;
    std::string previousDir_;
    std::unique_ptr<engine::PreferenceStore> previous_;
};

TEST_F(WalrusReports, LevelReportsKeepTheirCountersAndEveryReportIsSpooledWithItsPath) {
    auto& store = engine::CurrentPreferenceStore();
    Walrus::LevelStarted(3, "L3", nullptr);
    Walrus::LevelFailed(3, "L3", nullptr);
    Walrus::LevelFailed(3, "L3", nullptr);
    Walrus::LevelStarted(3, "L3", nullptr);
    Walrus::LevelCompleted(3, "L3", nullptr);
    Walrus::Transaction("Money", 3, 500, 600, "iapCoinReward");
    EXPECT_EQ(store.GetInt("walrus_current_level"), 3);
    EXPECT_EQ(store.GetString("walrus_current_level_id"), "L3");
    EXPECT_EQ(store.GetInt("walrus_level_start_count"), 2);
    EXPECT_EQ(store.GetInt("walrus_session_level_fail_count"), 2);
    // Both failures were on level 3, so the recurring count equals the session count.
    EXPECT_EQ(store.GetInt("walrus_session_level_recurring_fail_count"), 2) << "the same level failed again";
    EXPECT_EQ(store.GetInt("walrus_level_complete_count"), 1);
    EXPECT_EQ(store.GetString("walrus_last_level_state"), "SUCCESS");
    const auto lines = Spool();
    // Six report calls give six lines. The assertion stops the test here on a mismatch, which
    // protects the indexing of lines[0] and lines[5] below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[0].find(R"("path":"/v3/event","type":"level_started")"), std::string::npos) << lines[0];
    EXPECT_NE(
        lines[5].find(R"("path":"/v3/transaction","type":"Money","level":3,"amount":500,"finalAmount":600)"),
        std::string::npos)
        << lines[5];
}

TEST(ConversionValue, TheInstallDaysModuloFourAndThreeTriesWithTheKeyInAHeaderNeverLogged) {
    using namespace Fizzbox::Toolbelt::ConversionValue;
    AttService att;
    ConversionValueServiceConfig config;
    // 24 * 6 + 5 is 149 hours after the epoch, which is 6 whole days; the 5 spare hours are
    // dropped, and 6 % 4 gives the expected value 2.
    config.AppInstallTime = std::chrono::system_clock::time_point(std::chrono::hours(24 * 6 + 5)); // day 6
    config.Url = "https://cv.example/api/v1/ComputeConversionValues";
    config.KeySetting = "KNOT_TEST_CV_KEY";
    config.IsFirstSession = true;
    int posts = 0;
    std::vector<int> waits;
    std::map<std::string, std::string> sentHeaders;
    std::string sentUrl;
    // Fails each request and calls done before returning. The captured locals are held by
    // reference, so they must outlive the service's use of this poster.
    const WebPoster failing = [&](const std::string& url, const std::string&,
                                  const std::map<std::string, std::string>& h,
                                  std::function<void(WebResponse)> done) {
        ++posts;
        sentUrl = url;
        sentHeaders = h;
        done(WebResponse{false, "503", "", {}});
    };
    // Records the requested delay and continues immediately, so the test never sleeps.
    const Waiter now = [&](int ms, std::function<void()> on) {
        waits.push_back(ms);
        on();
    };
    EditorConversionValueService service(att, config, failing, now);
    // Constructing the service is enough to register it as the current instance.
    EXPECT_EQ(ConversionValueService::Instance(), &service);
    EXPECT_EQ(service.GetConversionValueFromInstallDate(), 2);
    service.Init();
    EXPECT_EQ(service.ConversionValue, 2);

    ::setenv("KNOT_TEST_CV_KEY", "c2VjcmV0LWtleS1vZi10aGUtY29udmVyc2lvbi12YWx1ZS1zZXJ2aWNl", 1);
    LogCapture log;
    bool answered = false, empty = false;
    // The callback receives an empty optional once the tries are used up, so a caller is still
    // answered on failure.
    service.SendConversionValueRequest(1.5f, [&](std::optional<ConversionValueResponse> r) {
        answered = true;
        empty = !r;
    });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(empty);
    EXPECT_EQ(posts, 3);
    // Three posts come with three waits, each twice the one before: 3, 6, 12.
    EXPECT_EQ(waits, (std::vector<int>{3, 6, 12}));
    EXPECT_EQ(sentUrl.find("code="), std::string::npos) << "the key stays out of the address";
    EXPECT_EQ(sentHeaders.at("x-functions-key"), "c2VjcmV0LWtleS1vZi10aGUtY29udmVyc2lvbi12YWx1ZS1zZXJ2aWNl");
    // Looks for just the beginning of the key, so a shortened copy in a log line would also be
    // caught.
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find("c2VjcmV0"), std::string::npos) << line;
    ::unsetenv("KNOT_TEST_CV_KEY");
}

TEST(OfferUIData, ReadsItsJsonKeys) {
    services::OfferUIData data;
    const auto doc = common::Json::parse(
        R"({"container": {"width": 300, "height": 500}, "components": [{"type": "button", "x": 4, "font_size": 22, "real_w": 9}]})");
    // The JSON keys match the field names, and whole numbers such as 500 and 9 are read into float
    // fields.
    ASSERT_TRUE(common::ReadJson(doc, data, common::JsonPath("")));
    EXPECT_EQ(data.container.height, 500.f);
    ASSERT_EQ(data.components.size(), 1u);
    EXPECT_EQ(data.components[0].type, "button");
    EXPECT_EQ(data.components[0].font_size, 22);
    EXPECT_EQ(data.components[0].real_w, 9.f);
}

} // namespace
