/*
 * Writes small template files to a temporary folder, names them in JSON text and checks which
 * fields of a PrefabHolder get filled. The files share the same content, so the tests tell them
 * apart by source(), the path a template came from. Problems met while loading are read from the
 * captured log. The last test loads the asset file instead and uses the log to compare its names
 * with the holder's fields.
 */
#include "engine/EngineTestSupport.h"

#include "common/templates/PrefabHolder.h"

#include <gtest/gtest.h>

#include <string>

using Game::ManagerSystem::FailType;
using Ravi::GameEventType;
using Ravi::PrefabHolder;

namespace {

const char* kTemplate = R"({"objects": [{"id": "root", "name": "Thing"}]})";

class PrefabHolderLoad : public ::testing::Test {
protected:
    // Declared first because the initialisers below write files into it.
    enginetest::TempDir dir;
    std::string a = dir.Write("a.json", kTemplate);
    std::string b = dir.Write("b.json", kTemplate);
    // Write returns the path of a file that exists; the added ending turns it into one that does
    // not.
    std::string missing = dir.Write("gone.json", kTemplate) + ".missing";
};

TEST_F(PrefabHolderLoad, NamedFilesLoadAndMissingOnesStayEmptyInOneLogLine) {
    enginetest::LogCapture log;
    PrefabHolder holder;
    // The load still returns true: a missing file, a field left out and an unknown name are logged
    // and do not make it fail.
    ASSERT_TRUE(holder.LoadFromJsonText(R"({"colorSlotPrefab": ")" + a + R"(", "screwPrefab": ")" + missing +
                                            R"(", "tooltipPrefabs": {"tooltipPrefab": ")" + b +
                                            R"("}, "typoPrefab": "x"})",
                                        "test.json"));
    ASSERT_NE(holder.colorSlotPrefab, nullptr);
    EXPECT_EQ(holder.colorSlotPrefab->source(), a);
    ASSERT_NE(holder.tooltipPrefabs.tooltipPrefab, nullptr);
    EXPECT_EQ(holder.screwPrefab, nullptr);
    EXPECT_EQ(holder.panelPrefab, nullptr);

    int summaries = 0;
    for (const auto& line : log.lines)
        if (line.find("templates left empty") != std::string::npos) {
            ++summaries;
            EXPECT_NE(line.find("screwPrefab (" + missing + ")"), std::string::npos) << line;
            EXPECT_NE(line.find("panelPrefab (not named)"), std::string::npos);
            EXPECT_NE(line.find("tooltipPrefabs.tooltipRewardDisplayPrefab (not named)"), std::string::npos);
            EXPECT_EQ(line.find("colorSlotPrefab"), std::string::npos);
        }
    EXPECT_EQ(summaries, 1);
    EXPECT_TRUE(log.Contains("'typoPrefab' is not a field"));
}

TEST_F(PrefabHolderLoad, IconParticleIsTheFirstEntryOfItsType) {
    enginetest::LogCapture log;
    PrefabHolder holder;
    holder.LoadFromJsonText(R"({"gameEventPrefabs": {"iconParticles": [
        {"type": "Leagues", "particle": ")" +
                                a + R"("},
        {"type": 10, "particle": ")" +
                                b + R"("},
        {"type": "BattlePass", "particle": ")" +
                                b + R"("},
        {"type": "NoSuchEvent", "particle": ")" +
                                a + R"("}]}})",
                            "test.json");
    const auto& events = holder.gameEventPrefabs;
    ASSERT_EQ(events.iconParticles.size(), 3u) << "the unknown type is skipped";
    // The index in the log is the place in the JSON array, 3 for the fourth entry; the loaded list
    // has only places 0 to 2.
    EXPECT_TRUE(log.Contains("iconParticles[3].type"));
    ASSERT_NE(events.GetIconParticle(GameEventType::Leagues), nullptr);
    EXPECT_EQ(events.GetIconParticle(GameEventType::Leagues)->source(), a) << "listed twice: the first wins";
    EXPECT_EQ(events.GetIconParticle(GameEventType::BattlePass)->source(), b);
    EXPECT_EQ(events.GetIconParticle(GameEventType::Spin), nullptr);
}

TEST_F(PrefabHolderLoad, FailContentFollowsTheFailReasonOrder) {
    PrefabHolder holder;
    const std::string files[] = {dir.Write("slot.json", kTemplate), dir.Write("bomb.json", kTemplate),
                                 dir.Write("ice.json", kTemplate), dir.Write("shutter.json", kTemplate),
                                 dir.Write("time.json", kTemplate)};
    holder.LoadFromJsonText(R"({"slotFailContent": ")" + files[0] + R"(", "bombFailContent": ")" + files[1] +
                                R"(", "iceFailContent": ")" + files[2] + R"(", "shutterFailContent": ")" +
                                files[3] + R"(", "timeOutFailContent": ")" + files[4] + R"("})",
                            "test.json");
    // The files are listed in the order of the enum values 0 to 4, so value 2 must give files[2],
    // the ice one. Changing the order of FailType makes this fail.
    for (int i = 0; i < 5; ++i) {
        const auto content = holder.GetFailContent(static_cast<FailType>(i));
        ASSERT_NE(content, nullptr) << i;
        EXPECT_EQ(content->source(), files[i]);
    }
    EXPECT_EQ(holder.GetFailContent(FailType::Retry), nullptr);
}

TEST_F(PrefabHolderLoad, UnreadableAssetLeavesEverythingEmpty) {
    enginetest::LogCapture log;
    PrefabHolder holder;
    // This text breaks off before its closing bracket, and the next call gets a path with no file.
    // Both must report failure and leave no template in the holder they share.
    EXPECT_FALSE(holder.LoadFromJsonText("[1, 2", "broken.json"));
    EXPECT_FALSE(holder.LoadFromFile(missing));
    EXPECT_EQ(holder.colorSlotPrefab, nullptr);
    EXPECT_TRUE(log.Contains("broken.json: not a JSON object"));
}

TEST(PrefabHolderAsset, NamesEveryFieldAndNothingElse) {
    enginetest::LogCapture log;
    PrefabHolder holder;
    ASSERT_TRUE(holder.LoadFromFile(KNOT_TEST_ASSETS_DIR "/prefabs/prefab_holder.json"));
    // The two searches look in opposite directions: the first finds holder fields the asset leaves
    // out, the second names in the asset that the holder does not know. A field added to
    // PrefabHolder therefore has to be named in the asset too.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("not named"), std::string::npos) << line;
        EXPECT_EQ(line.find("is not a field"), std::string::npos) << line;
    }
    EXPECT_EQ(holder.itemUIPrefabs.itemUIPrefabs.size(), 2u);
}

} // namespace
