#pragma once
#include "common/json/JsonFields.h"
#include "common/profile/ProfileDatabases.h"
#include "common/rewards/RewardTypes.h"
#include "common/save/Data.h"
#include "common/ui/LeaderBoardList.h"
#include "common/ui/LeaderBoardManager.h"
#include "ecs/ravi/EntityProvider.h"
#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/UiComponents.h"

#include <memory>
#include <string>
#include <vector>

// The score-board events' menu: its parts, the board's rows on the ranked list and the streak's
// multiplier bar. Both events use these under their own names.
namespace Ravi::ScoreBoard {

// On the menu popup's root.
struct MenuComponent {
    engine::Handle<engine::GameObject> parent; // shown once built
    engine::Handle<engine::Transform> panel;   // where the panel is made
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::Image> headerCup, headerCoat, headerWing; // Leagues: the player's league
};

// The finished panel's parts (Bullseye uses the collect button only).
struct FinishedPanelComponent {
    engine::Handle<engine::RectTransform> textParent;
    engine::Handle<engine::Text> demotePromoteTMP;
    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::GameObject> demotePromoteParent, promoteArrow, demoteArrow;
    engine::Handle<engine::Image> previousCoat, previousCup, nextCoat, nextCup;
};

// One row of the board as the list shows it.
class CardData final : public ui::IScrollItemData {
public:
    std::string avatar; // picture
    std::string name;
    int rank = 0;
    bool isUser = false;
    const BalloonRacePrizeData* rewardData = nullptr; // the rank's prize; null or empty: none
    int score = 0;
    bool willDemote = false, willPromote = false; // Leagues' zones

    int GetRank() const override { return rank; }
    void UpdateRank(int newRank) override { rank = newRank; }
    bool IsUser() const { return isUser; }
    bool HasRewards() const { return rewardData && !rewardData->rewards.empty(); }
};

// One row view: crowns for the first three, the chest of a rank with a prize, the player's own
// background, and (Leagues) the promotion and demotion arrows.
class InfoCard final : public ui::ButtonScrollItem {
public:
    engine::Handle<engine::GameObject> parent;
    std::string othersSprite, userSprite;
    engine::Handle<engine::Image> avatar, chest, background;
    engine::Handle<engine::Text> nameTMP, rankTMP, scoreTMP;
    engine::Handle<engine::GameObject> rank1Crown, rank2Crown, rank3Crown;
    engine::Handle<engine::GameObject> demoteArrow, promoteArrow;
    const Reward::ChestHolder* chests = nullptr;   // the chests' pictures, set by the board
    const Reward::RewardHolder* rewards = nullptr; // the prize lines' items, set by the board

    // The chest's press: the rank's prize in a tooltip above the chest, over the board.
    void SpawnTooltip();
    void Start() override;
    void UpdateCardView(ui::IScrollItemData* data) override;
    void UpdateElevatedCard(int rank) override;
    void HideView() override;
    void ShowView() override;

private:
    const CardData* row_ = nullptr; // the row shown; its prize lines are made only when asked
};

// The panel's board: the rows it was built with (kept for the list, which keeps pointers).
class Leaderboard final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> leaderBoardManager;
    common::JsonTemplateRef infoCardPrefab;
    int userRank = 1; // the rank when the board was built: what collect pays

    // Builds the list once; the rows are kept here.
    void Build(std::vector<CardData> rows, int rank, const Reward::ChestHolder* chests,
               const Reward::RewardHolder* rewards);
    void CenterUserCard();
    void ChangeLeaderBoard(int newIndex);
    const std::vector<CardData>& rows() const { return rows_; }

private:
    std::vector<CardData> rows_;
    std::vector<CardData*> pointers_;
    std::unique_ptr<ui::LeaderBoardData<CardData>> data_;
};

// A panel's button that drives the board: centres the player's row, or (with an index) moves the
// player's row there with the list's rank animation.
class LeaderboardButton final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> board; // holds the Leaderboard; the panel's first one when unset
    bool changeRank = false;                  // ChangeLeaderBoard(newIndex) instead of CenterUserCard
    int newIndex = 0;

    void Start() override;
    void Press();
};

// The streak's bar: one cell per streak index, the current one green and light.
class MultiplierBar final : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Image>> multiplierImages;
    std::vector<engine::Handle<engine::Text>> multiplierTexts;
    std::string leftGreenSprite, leftWhiteSprite, middleGreenSprite, middleWhiteSprite, rightGreenSprite,
        rightWhiteSprite;
    engine::Color darkColor{0.2f, 0.2f, 0.3f, 1}, lightColor{1, 1, 1, 1};

    void Show(int current, const std::vector<int>& multipliers);
};

// The rows of a board: rank i + 1 at row i; the player's row with the player's name and avatar,
// the others with their nickname and avatar; prizes and zones by the callbacks.
template <class Record, class Prize, class Zones>
std::vector<CardData> BuildRows(const Record& record, const std::string& playerName, int playerAvatar,
                                const common::NicknameDatabaseSO* nicknames,
                                const common::AvatarDatabaseSO* avatars, Prize&& prize, Zones&& zones) {
    std::vector<CardData> rows;
    rows.reserve(record.userScores.size());
    const int userRank = record.UserRank();
    for (std::size_t i = 0; i < record.userScores.size(); ++i) {
        const auto& u = record.userScores[i];
        CardData row;
        row.rank = static_cast<int>(i) + 1;
        row.isUser = row.rank == userRank && u.userId == kPlayerUserId;
        row.name = row.isUser ? playerName : (nicknames ? nicknames->Get(u.userId).nickname : u.username);
        if (avatars) row.avatar = avatars->GetAvatar(row.isUser ? playerAvatar : u.avatarId).avatar;
        row.rewardData = &prize(row.rank);
        row.score = u.score;
        zones(row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Shows an effect made over an icon whole: moved, where it stands, to the top of the icon's canvas
// (over the title and the other icons), then sideways until it lies within the screen's width (one
// wider than the screen stays where it was).
void ShowWholeOnScreen(engine::GameObject& effect);

// The scene-file names of the kit's row, board and bar, under each event's names.
void RegisterMenuTypes(const std::string& eventName);

} // namespace Ravi::ScoreBoard
