#pragma once
#include "common/json/JsonFields.h"
#include "common/ui/LeaderBoardList.h"
#include "common/ui/LeaderBoardManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiComponents.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputField;
}

// The demo leaderboard scene (debug builds, `--scene demo`): the ranked list on its own, with a
// field and a button that move the player's row, to try the list's animations in isolation.
namespace debugtools {

// One row of the demo board.
class InfoCardData final : public ui::IScrollItemData {
public:
    std::string name;
    int rank = 0;
    bool isUser = false;

    InfoCardData() = default;
    InfoCardData(std::string n, int r, bool user) : name(std::move(n)), rank(r), isUser(user) {}
    InfoCardData(const InfoCardData&) = default;
    InfoCardData& operator=(const InfoCardData&) = default;

    int GetRank() const override { return rank; }
    void UpdateRank(int newRank) override { rank = newRank; }
    bool IsUser() const { return isUser; }
};

// The row view: "rank." and the name on a dark background, red for the player's row.
class InfoCard final : public ui::ButtonScrollItem {
public:
    static constexpr engine::Color kUserColor{0.8f, 0.1f, 0.1f, 1};
    static constexpr engine::Color kOthersColor{0.1f, 0.1f, 0.1f, 1};

    engine::Handle<engine::Image> background;
    engine::Handle<engine::Text> nameTMP, rankTMP;

    void UpdateCardView(ui::IScrollItemData* data) override;
    void UpdateElevatedCard(int rank) override;
    void HideView() override;
    void ShowView() override;

private:
    void SetGraphicsEnabled(bool on);
};

// Builds the demo board at creation: noOfCards rows ranked 1 .. noOfCards, named by the lines of
// textAsset, the row at userIndex being the player's ("Olvar"). Submit moves the player's row
// to the index typed in the field; the button is off while the move runs.
class DemoScript final : public engine::Behaviour {
public:
    static constexpr const char* kUserName = "Olvar";

    std::string textAsset; // path under assets/: the names, one a line
    int noOfCards = 50;
    int userIndex = 10;
    engine::Handle<engine::GameObject> leaderBoardManager;
    common::JsonTemplateRef infoCardPrefab; // the row template
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> submitButton;
    engine::Handle<engine::Button> centerButton; // optional: runs CenterUserCard

    // The rows a board of count rows gets from these names (LF-separated; a missing line leaves
    // the name empty); no player row when userIndex is outside 0 .. count - 1.
    static std::vector<InfoCardData> BuildRows(std::string_view names, int count, int userIndex);

    void Start() override;
    void Submit();
    void CenterUserCard();
    const std::vector<InfoCardData>& rows() const { return rows_; }

private:
    ui::LeaderBoardManager* Manager() const;

    std::vector<InfoCardData> rows_;
    std::vector<InfoCardData*> pointers_;
    std::unique_ptr<ui::LeaderBoardData<InfoCardData>> data_;
};

// The scene-file names of the demo's row and script.
void RegisterDemoTypes();

} // namespace debugtools
