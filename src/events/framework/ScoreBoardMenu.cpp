/*
 * Fills and drives the score board's visible parts once scene data has set up their fields through
 * the readers registered at the end. Leaderboard::Build owns the rows and hands the list pointers
 * to them; a card then draws the row it is given and remembers it for its chest tooltip. Panel
 * buttons reach the list only through Leaderboard, which looks it up again on each call. The
 * streak bar and the on-screen fitting of effects stand apart and share no state with the board.
 */
#include "events/framework/ScoreBoardMenu.h"

#include "common/templates/ProviderFields.h"
#include "ecs/framework/World.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "events/framework/ScoreBoardKit.h"
#include "ui/tooltip/TooltipComponents.h"

#include <algorithm>

namespace Ravi::ScoreBoard {

namespace {

// Handles are resolved at each use and an empty one is skipped, so a template may leave out a part
// without breaking the rest of the card.
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

} // namespace

// Listens on the button of the chest's own object, not on the card's. The listener keeps a handle
// instead of a bare pointer, and the card is looked up again at each press.
void InfoCard::Start() {
    engine::Button* press = chest.Get() ? chest.Get()->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!press) return;
    engine::Handle<InfoCard> self(this);
    press->onClick.AddListener([self] {
        if (InfoCard* card = self.Get()) card->SpawnTooltip();
    });
}

// Needs the row stored by UpdateCardView; with no row, or a row without a prize, a press does
// nothing. The tooltip is not made here: a new entity carries the request.
void InfoCard::SpawnTooltip() {
    ecs::World* w = ecs::World::Default();
    const engine::Image* at = chest.Get();
    if (!w || !at || !row_ || !row_->HasRewards()) return;
    ui::TooltipSpawnComponent tip;
    tip.rewards = GameEventKit::PrizeLines(*row_->rewardData, rewards);
    tip.spawnPosition = at->gameObject().transform().position();
    // Over the board that holds the list, outside the list's clipping.
    engine::GameObject* over = gameObject().parent();
    // Climbs to the nearest ancestor with a Leaderboard. If there is none, the loop ends on null
    // and the card's own object becomes the tooltip's parent.
    while (over && !over->GetComponent<Leaderboard>())
        over = over->parent();
    tip.parent = &(over ? over : &gameObject())->transform();
    tip.direction = ui::TooltipDirection::Up;
    tip.scale = 1.5f;
    w->GetPool<ui::TooltipSpawnComponent>().Set(w->CreateEntity(), std::move(tip));
}

void InfoCard::UpdateCardView(ui::IScrollItemData* data) {
    auto* row = dynamic_cast<CardData*>(data);
    // Stored before the early return, null included, so a card that was given no usable row cannot
    // open the tooltip of the row it showed before.
    row_ = row;
    if (!ShowRow(row != nullptr)) return;
    // Crowns, chest and arrows are set both on and off, because the same view may have shown
    // another row before.
    SetActive(rank1Crown, row->rank == 1);
    SetActive(rank2Crown, row->rank == 2);
    SetActive(rank3Crown, row->rank == 3);
    if (engine::Image* a = avatar.Get()) a->image = row->avatar;
    if (engine::Image* c = chest.Get()) {
        c->gameObject().SetActive(row->HasRewards());
        const Reward::ChestSO* look =
            row->HasRewards() ? GameEventKit::PrizeChest(*row->rewardData, chests) : nullptr;
        if (look) c->image = look->icon;
    }
    if (engine::Image* b = background.Get()) b->image = row->isUser ? userSprite : othersSprite;
    SetText(rankTMP, std::to_string(row->rank));
    SetText(nameTMP, row->name);
    SetText(scoreTMP, std::to_string(row->score));
    SetActive(demoteArrow, row->willDemote);
    SetActive(promoteArrow, row->willPromote);
}

// Changes the number only; the stored row, the crowns and the chest stay as UpdateCardView left
// them.
void InfoCard::UpdateElevatedCard(int rank) {
    SetText(rankTMP, std::to_string(rank));
}

// The card's own object stays active: only its content parent and the background image are
// switched off. ShowView must undo exactly these two.
void InfoCard::HideView() {
    SetActive(parent, false);
    if (engine::Image* b = background.Get()) b->SetEnabled(false);
}

void InfoCard::ShowView() {
    SetActive(parent, true);
    if (engine::Image* b = background.Get()) b->SetEnabled(true);
}

void Leaderboard::Build(std::vector<CardData> rows, int rank, const Reward::ChestHolder* chests,
                        const Reward::RewardHolder* rewards) {
    userRank = rank;
    auto* list =
        leaderBoardManager.Get() ? leaderBoardManager.Get()->GetComponent<ui::LeaderBoardManager>() : nullptr;
    // data_ doubles as the mark that the board is built: a second call leaves the rows alone and
    // returns silently, while a missing list or template is logged.
    if (!list || !infoCardPrefab || data_) {
        if (!data_) engine::Log::Warning("Leaderboard: no list or no row template; the board is not shown");
        return;
    }
    rows_ = std::move(rows);
    pointers_.clear();
    // Pointers are taken only after the rows have reached their final place. Adding to or
    // reassigning rows_ later could move the elements and leave the list with dangling pointers.
    for (auto& row : rows_)
        pointers_.push_back(&row);
    data_ = std::make_unique<ui::LeaderBoardData<CardData>>(pointers_);
    // Turns the rank, counted from 1, into a row index: rank 4 gives row 3. A rank of 0 is clamped
    // to row 0 instead of -1.
    list->Init(std::max(0, userRank - 1), data_.get(), infoCardPrefab);
    auto look = [chests, rewards](ui::ScrollItem* view) {
        // The cast gives null for a null view or one of another type, so a list lacking a sticky
        // or elevated card is passed over.
        if (auto* card = dynamic_cast<InfoCard*>(view)) {
            card->chests = chests;
            card->rewards = rewards;
        }
    };
    for (ui::ScrollItem* view : list->infoCardViews())
        look(view);
    for (ui::ScrollItem* view : {list->stickyTopItem(), list->stickyBottomItem(), list->elevatedUserCard()})
        look(view);
}

void Leaderboard::CenterUserCard() {
    if (auto* list = leaderBoardManager.Get()
                         ? leaderBoardManager.Get()->GetComponent<ui::LeaderBoardManager>()
                         : nullptr)
        list->CenterUserCard(false);
}

void Leaderboard::ChangeLeaderBoard(int newIndex) {
    // Both callbacks are empty: nothing here waits for the animation or follows it.
    if (auto* list = leaderBoardManager.Get()
                         ? leaderBoardManager.Get()->GetComponent<ui::LeaderBoardManager>()
                         : nullptr)
        list->PlacementChangeAnim(
            newIndex, [] {}, [] {});
}

void LeaderboardButton::Start() {
    engine::Button* press = gameObject().GetComponent<engine::Button>();
    if (!press) {
        engine::Log::Warning("LeaderboardButton '" + gameObject().name() + "': no button on its object");
        return;
    }
    engine::Handle<LeaderboardButton> self(this);
    press->onClick.AddListener([self] {
        if (LeaderboardButton* b = self.Get()) b->Press();
    });
}

// Searches at the press, not in Start, so a board made after the button is still found. When the
// board field is unset or its object has no Leaderboard, each ancestor's subtree is tried, nearest
// first.
void LeaderboardButton::Press() {
    Leaderboard* target = board.Get() ? board.Get()->GetComponent<Leaderboard>() : nullptr;
    for (engine::GameObject* up = gameObject().parent(); !target && up; up = up->parent())
        target = up->GetComponentInChildren<Leaderboard>(true);
    if (!target) return;
    if (changeRank)
        target->ChangeLeaderBoard(newIndex);
    else
        target->CenterUserCard();
}

// A current index outside the cells, negative included, leaves every cell white and dark.
void MultiplierBar::Show(int current, const std::vector<int>& multipliers) {
    const std::size_t n = multiplierImages.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool on = static_cast<int>(i) == current;
        // With four cells and current 2, the sprites are left white, middle white, middle green
        // and right white. A single cell counts as the left end.
        const bool last = i + 1 == n && n > 1;
        if (engine::Image* image = multiplierImages[i].Get())
            image->image = i == 0 ? (on ? leftGreenSprite : leftWhiteSprite)
                           : last ? (on ? rightGreenSprite : rightWhiteSprite)
                                  : (on ? middleGreenSprite : middleWhiteSprite);
        if (i < multiplierTexts.size())
            if (engine::Text* t = multiplierTexts[i].Get()) {
                t->color = on ? lightColor : darkColor;
                // Cells beyond the multiplier list keep the text they had but still get their
                // colour.
                if (i < multipliers.size()) t->text = "x" + std::to_string(multipliers[i]);
            }
    }
}

void ShowWholeOnScreen(engine::GameObject& effect) {
    engine::GameObject* top = effect.parent();
    while (top && top->parent())
        top = top->parent();
    // Reparented before measuring, since the shift below is applied to the anchored position under
    // the new parent.
    if (top) effect.SetParent(top, true); // the last child: drawn over the rest
    engine::RectTransform* r = effect.rectTransform();
    if (!r) return;
    const engine::RectF at = r->ScreenRect();
    const float room = static_cast<float>(engine::Screen::width), units = r->size().x;
    // Rules out a division by zero below. The width check also ensures that pulling in one edge
    // cannot push the other one out.
    if (at.w <= 0 || units <= 0 || at.w > room) return;
    // On a screen 1080 wide, an effect at x 1000 with width 200 ends at 1200, so the shift is
    // -120. If its own size is 100 units, the next line moves it by -120 * 100 / 200 = -60 units.
    const float shift = at.x < 0 ? -at.x : std::min(0.f, room - (at.x + at.w)); // screen pixels
    r->anchoredPosition.x += shift * units / at.w;
}

// Each type name is the event's name followed by the part's, so events with different names can
// share these readers. The readers capture nothing and hold no event state.
void RegisterMenuTypes(const std::string& eventName) {
    using engine::Fields;
    using engine::GameObject;
    engine::TypeRegistry::Register(eventName + "InfoCard", [](GameObject& o, const Fields& f) {
        auto& c = engine::AddComponentFrom<InfoCard>(o, f);
        f.Ref("parent", c.parent);
        c.othersSprite = f.String("othersSprite");
        c.userSprite = f.String("userSprite");
        common::RefComponent(f, "avatar", c.avatar);
        common::RefComponent(f, "chest", c.chest);
        common::RefComponent(f, "background", c.background);
        common::RefComponent(f, "nameTMP", c.nameTMP);
        common::RefComponent(f, "rankTMP", c.rankTMP);
        common::RefComponent(f, "scoreTMP", c.scoreTMP);
        common::RefComponent(f, "button", c.button);
        f.Ref("rank1Crown", c.rank1Crown);
        f.Ref("rank2Crown", c.rank2Crown);
        f.Ref("rank3Crown", c.rank3Crown);
        f.Ref("demoteArrow", c.demoteArrow);
        f.Ref("promoteArrow", c.promoteArrow);
    });
    engine::TypeRegistry::Register(eventName + "Leaderboard", [](GameObject& o, const Fields& f) {
        auto& b = engine::AddComponentFrom<Leaderboard>(o, f);
        f.Ref("leaderBoardManager", b.leaderBoardManager);
        common::ReadTemplateField(f, "infoCardPrefab", b.infoCardPrefab);
    });
    engine::TypeRegistry::Register(eventName + "LeaderboardButton", [](GameObject& o, const Fields& f) {
        auto& b = engine::AddComponentFrom<LeaderboardButton>(o, f);
        f.Ref("board", b.board);
        // The presence of the field picks the action, not its value: a written index of 0 still
        // moves the row, while an absent one centres it.
        b.changeRank = f.Has("newIndex");
        b.newIndex = f.Int("newIndex", 0);
    });
    engine::TypeRegistry::Register(eventName + "MultiplierBar", [](GameObject& o, const Fields& f) {
        auto& b = engine::AddComponentFrom<MultiplierBar>(o, f);
        auto* images = &b.multiplierImages;
        // Grows the vector to fit index i and keeps an empty slot for a missing object, so images,
        // texts and multipliers stay matched by index.
        f.RefList("multiplierImages", [images](std::size_t i, GameObject* g) {
            if (images->size() <= i) images->resize(i + 1);
            (*images)[i] = g ? g->GetComponent<engine::Image>() : nullptr;
        });
        auto* texts = &b.multiplierTexts;
        f.RefList("multiplierTexts", [texts](std::size_t i, GameObject* g) {
            if (texts->size() <= i) texts->resize(i + 1);
            (*texts)[i] = g ? g->GetComponent<engine::Text>() : nullptr;
        });
        b.leftGreenSprite = f.String("leftGreenSprite");
        b.leftWhiteSprite = f.String("leftWhiteSprite");
        b.middleGreenSprite = f.String("middleGreenSprite");
        b.middleWhiteSprite = f.String("middleWhiteSprite");
        b.rightGreenSprite = f.String("rightGreenSprite");
        b.rightWhiteSprite = f.String("rightWhiteSprite");
        b.darkColor = f.Color("darkColor", b.darkColor);
        b.lightColor = f.Color("lightColor", b.lightColor);
    });
}

} // namespace Ravi::ScoreBoard
