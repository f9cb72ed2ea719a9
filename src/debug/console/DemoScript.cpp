/*
 * Fills a ranked list with generated rows and moves the player's row on request. Start reads the
 * names, builds the rows, gives the LeaderBoardManager list data made from pointers into rows_,
 * and then connects the two buttons. Because of those pointers, rows_ must not be resized or
 * reassigned while the list uses the data. The InfoCard methods paint a single row view from
 * whichever row the list passes in.
 */
#include "debug/console/DemoScript.h"

#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/InputField.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace debugtools {

// The cast gives null both for null data and for a row of another type; ShowRow is told which case
// it is, and a false answer ends the update before row is read.
void InfoCard::UpdateCardView(ui::IScrollItemData* data) {
    auto* row = dynamic_cast<InfoCardData*>(data);
    if (!ShowRow(row != nullptr)) return;
    if (engine::Text* t = rankTMP.Get()) t->text = std::to_string(row->rank) + ".";
    if (engine::Text* t = nameTMP.Get()) t->text = row->name;
    if (engine::Image* b = background.Get()) b->color = row->isUser ? kUserColor : kOthersColor;
}

// Repaints the rank alone, in the player's colour; the name stays as UpdateCardView last set it.
void InfoCard::UpdateElevatedCard(int rank) {
    if (engine::Text* t = rankTMP.Get()) t->text = std::to_string(rank) + ".";
    if (engine::Image* b = background.Get()) b->color = kUserColor;
}

void InfoCard::SetGraphicsEnabled(bool on) {
    if (engine::Image* b = background.Get()) b->SetEnabled(on);
    if (engine::Text* t = nameTMP.Get()) t->SetEnabled(on);
    if (engine::Text* t = rankTMP.Get()) t->SetEnabled(on);
}

void InfoCard::HideView() {
    SetGraphicsEnabled(false);
}

void InfoCard::ShowView() {
    SetGraphicsEnabled(true);
}

std::vector<InfoCardData> DemoScript::BuildRows(std::string_view names, int count, int userIndex) {
    std::vector<std::string_view> lines;
    // The test is <= so that the text after the last LF still counts as a line. "A\nB" has size 3:
    // start 0 yields "A", start 2 yields "B", and start 4 ends the loop. Empty text yields one
    // empty line.
    for (std::size_t start = 0; start <= names.size();) {
        const std::size_t end = std::min(names.find('\n', start), names.size());
        lines.push_back(names.substr(start, end - start));
        start = end + 1;
    }
    std::vector<InfoCardData> rows;
    // Clamped before the cast, since a negative count would turn into a huge size; such a count
    // gives no rows.
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const bool user = i == userIndex;
        const std::string_view name = static_cast<std::size_t>(i) < lines.size()
                                          ? lines[static_cast<std::size_t>(i)]
                                          : std::string_view{};
        // The player's row replaces its line's name but still uses that line up: with userIndex 10
        // the eleventh line is skipped, and the twelfth row still gets the twelfth line.
        rows.emplace_back(user ? std::string(kUserName) : std::string(name), i + 1, user);
    }
    return rows;
}

ui::LeaderBoardManager* DemoScript::Manager() const {
    engine::GameObject* o = leaderBoardManager.Get();
    return o ? o->GetComponent<ui::LeaderBoardManager>() : nullptr;
}

void DemoScript::Start() {
    std::string names;
    if (!textAsset.empty()) {
        std::ifstream in(engine::Paths::Asset(textAsset), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            names = text.str();
        } else {
            // Not fatal: names stays empty and the rows are built without names.
            engine::Log::Warning("DemoScript: cannot read the names in " + textAsset +
                                 "; the rows have none");
        }
    }
    if (userIndex < 0 || userIndex >= noOfCards)
        engine::Log::Info("DemoScript: userIndex " + std::to_string(userIndex) + " is outside the " +
                          std::to_string(noOfCards) + " rows; the board has no player row");
    rows_ = BuildRows(names, noOfCards, userIndex);
    pointers_.clear();
    // Pointers are taken only once rows_ is complete, as a growing vector would move the rows and
    // leave them dangling.
    for (InfoCardData& row : rows_)
        pointers_.push_back(&row);
    data_ = std::make_unique<ui::LeaderBoardData<InfoCardData>>(pointers_);
    ui::LeaderBoardManager* list = Manager();
    if (!list) {
        engine::Log::Warning("DemoScript: no LeaderBoardManager; the board is not shown");
        return;
    }
    list->Init(userIndex, data_.get(), infoCardPrefab);
    if (engine::Button* b = submitButton.Get()) b->onClick.AddListener([this] { Submit(); });
    if (engine::Button* b = centerButton.Get()) b->onClick.AddListener([this] { CenterUserCard(); });
}

void DemoScript::Submit() {
    engine::InputField* field = inputField.Get();
    ui::LeaderBoardManager* list = Manager();
    if (!field || !list) return;
    int index = 0;
    const std::string& text = field->text;
    // The whole text has to be the number: "12" is accepted, while "", " 12", "12a" and a value
    // too big for int are refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("DemoScript: '" + text + "' is not a whole number; nothing moves");
        return;
    }
    // The callbacks copy the handle and resolve it when they run, so a button destroyed in the
    // meantime is simply skipped.
    engine::Handle<engine::Button> button = submitButton;
    list->PlacementChangeAnim(
        index,
        [button] {
            if (engine::Button* b = button.Get()) b->interactable = true;
        },
        [button] {
            if (engine::Button* b = button.Get()) b->interactable = false;
        });
}

void DemoScript::CenterUserCard() {
    if (ui::LeaderBoardManager* list = Manager()) list->CenterUserCard(false);
}

void RegisterDemoTypes() {
    using engine::Fields;
    using engine::GameObject;
    engine::TypeRegistry::Register("InfoCard", [](GameObject& o, const Fields& f) {
        auto& c = engine::AddComponentFrom<InfoCard>(o, f);
        common::RefComponent(f, "background", c.background);
        common::RefComponent(f, "nameTMP", c.nameTMP);
        common::RefComponent(f, "rankTMP", c.rankTMP);
        common::RefComponent(f, "button", c.button);
    });
    engine::TypeRegistry::Register("DemoScript", [](GameObject& o, const Fields& f) {
        auto& d = engine::AddComponentFrom<DemoScript>(o, f);
        d.textAsset = f.String("textAsset");
        // The member's current value is passed as the fallback, so the class's initialisers stay
        // the one place for the defaults.
        d.noOfCards = f.Int("noOfCards", d.noOfCards);
        d.userIndex = f.Int("userIndex", d.userIndex);
        f.Ref("leaderBoardManager", d.leaderBoardManager);
        common::ReadTemplateField(f, "infoCardPrefab", d.infoCardPrefab);
        common::RefComponent(f, "inputField", d.inputField);
        common::RefComponent(f, "submitButton", d.submitButton);
        common::RefComponent(f, "centerButton", d.centerButton);
    });
}

} // namespace debugtools
