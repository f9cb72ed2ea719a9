/*
 * Builds the table of what the shop's buttons sell and answers lookups in it by button or by
 * product. Rows read from the designer asset are filtered through Problems and kept aside in
 * designer_; each Prepare lays the remote text over a copy of them, which becomes the live table
 * only if the whole copy passes. Both loading and preparing end in RebuildLookup, because the
 * lookups hold row indices. One of the two has to run before a lookup, and a row pointer does not
 * outlive the next Prepare.
 */
#include "services/shop/IapProductData.h"

#include "common/json/JsonAssetFile.h"
#include "common/remote/RemoteManager.h"
#include "engine/Log.h"

#include <algorithm>

namespace services {
namespace {

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems)
        text += (text.empty() ? "" : "; ") + p;
    return text;
}

// An unset button or product is -1 and fails here, so the casts to an array index that follow this
// check stay within bounds.
bool InRange(int v, std::size_t count) {
    return v >= 0 && v < static_cast<int>(count);
}

} // namespace

bool IapProductData::LoadFromFile(const std::string& file) {
    const bool read = common::ReadDesignerAsset(file, *this, "IapProductData " + file);
    const std::vector<std::string> problems = Problems(*this, nullptr);
    if (!problems.empty()) {
        engine::Log::Error("IapProductData " + file + ": " + Joined(problems) +
                           "; its bad rows are left out");
        // Keep the rows that pass on their own, the first of a duplicate.
        std::vector<ProductModule> kept;
        // A row is judged together with the rows kept so far, since a duplicate shows only beside
        // the row it repeats. With buttons 0, 0 and 1, the first row is kept, the second fails
        // next to it and the third is kept.
        for (const ProductModule& row : products) {
            IapProductData one;
            one.products = kept;
            one.products.push_back(row);
            if (Problems(one, nullptr).empty()) kept.push_back(row);
        }
        products = std::move(kept);
    }
    // The filtered rows are what is kept, so a later Prepare starts from rows that pass.
    designer_ = products;
    designerKept_ = true;
    RebuildLookup();
    return read;
}

IapProductData& IapProductData::instance() {
    return Prepare(Ravi::RemoteManager::IapProductData());
}

IapProductData& IapProductData::Prepare(std::string_view remoteText) {
    // Covers a table whose rows were set without LoadFromFile. The flag, not an emptiness test,
    // decides, so an empty designer table counts as kept too.
    if (!designerKept_) {
        designer_ = products;
        designerKept_ = true;
    }
    // Going back to the designer's rows first means that a remote text that is absent or refused
    // does not leave the previous scene's replacement in place.
    products = designer_;
    if (const auto doc = Ravi::JsonConverterExtensions::ParseRemoteObject(remoteText)) {
        // The text is read into a separate table, so the live rows are untouched until the check
        // has passed.
        IapProductData overwritten;
        overwritten.products = designer_;
        common::ReadJson(*doc, overwritten, common::JsonPath(""));
        IapProductData designer;
        designer.products = designer_;
        const std::vector<std::string> problems = Problems(overwritten, &designer);
        if (problems.empty())
            products = std::move(overwritten.products);
        else
            engine::Log::Error("Json Error = the remote product table is refused (" + Joined(problems) +
                               "); the designer's table stays");
    }
    RebuildLookup();
    return *this;
}

// Collects the whole list of problems instead of stopping at the first, so one log line can name
// them together.
std::vector<std::string> IapProductData::Problems(const IapProductData& table,
                                                  const IapProductData* designer) {
    std::vector<std::string> problems;
    std::array<bool, kButtonNames.size()> buttons{};
    std::array<bool, kProductCount> ids{};
    for (std::size_t i = 0; i < table.products.size(); ++i) {
        const ProductModule& row = table.products[i];
        const std::string where = "products[" + std::to_string(i) + "]";
        const int button = static_cast<int>(row.buttonId), id = static_cast<int>(row.id);
        // The exchange marks the button as seen and tells whether it was seen before, so the
        // second row of a pair is the one reported.
        if (!InRange(button, buttons.size()))
            problems.push_back(where + " has no valid buttonId");
        else if (std::exchange(buttons[static_cast<std::size_t>(button)], true))
            problems.push_back(where + ": button " +
                               std::string(kButtonNames[static_cast<std::size_t>(button)]) +
                               " is listed twice");
        if (!InRange(id, ids.size()))
            problems.push_back(where + " has no valid product id");
        else if (std::exchange(ids[static_cast<std::size_t>(id)], true))
            problems.push_back(where + ": product " + std::string(ProductName(row.id)) + " is listed twice");
        bool grantsNoAds = false;
        for (std::size_t k = 0; k < row.itemList.size(); ++k) {
            const PowerUpReward& item = row.itemList[k];
            const std::string line = where + ".itemList[" + std::to_string(k) + "]";
            if (!InRange(static_cast<int>(item.type), Ravi::kItemTypeNames.size())) {
                problems.push_back(line + " has no valid type");
                // Without a valid type there is no telling which limit the amount has.
                continue;
            }
            // Infinite lives may reach 60 * 24 * 90 = 129600 minutes; 129601 is refused, though as
            // a count of coins it would pass.
            const int max = item.type == Ravi::ItemType::InfiniteHealth ? kMaxInfiniteMinutes : kMaxAmount;
            if (item.amount < 0 || item.amount > max)
                problems.push_back(line + " amount " + std::to_string(item.amount) + " is outside 0.." +
                                   std::to_string(max));
            // A no-ads line with amount 0 grants nothing and so does not ask for a permanent row.
            grantsNoAds = grantsNoAds || (item.type == Ravi::ItemType::NoAds && item.amount > 0);
        }
        if (grantsNoAds && !row.permanent) problems.push_back(where + " grants no-ads but is not permanent");
    }
    // Uses the marks left by the loop above. Only buttons are compared, so a replacement may put
    // another product behind a button but may not drop the button.
    if (designer)
        for (const ProductModule& row : designer->products) {
            const int button = static_cast<int>(row.buttonId);
            if (InRange(button, buttons.size()) && !buttons[static_cast<std::size_t>(button)])
                problems.push_back("button " + std::string(kButtonNames[static_cast<std::size_t>(button)]) +
                                   " of the designer's table has no row");
        }
    return problems;
}

// Has to follow a change of products, or the stored indices point at the wrong rows. -1 stands for
// no row, and the first row of a repeated button or product wins.
void IapProductData::RebuildLookup() {
    byButton_.fill(-1);
    byProduct_.fill(-1);
    for (std::size_t i = 0; i < products.size(); ++i) {
        const int button = static_cast<int>(products[i].buttonId), id = static_cast<int>(products[i].id);
        if (InRange(button, byButton_.size()) && byButton_[static_cast<std::size_t>(button)] < 0)
            byButton_[static_cast<std::size_t>(button)] = static_cast<int>(i);
        if (InRange(id, byProduct_.size()) && byProduct_[static_cast<std::size_t>(id)] < 0)
            byProduct_[static_cast<std::size_t>(id)] = static_cast<int>(i);
    }
}

const IapProductData::ProductModule* IapProductData::Get(IAPButtonID id) const {
    const int b = static_cast<int>(id);
    if (!InRange(b, byButton_.size()) || byButton_[static_cast<std::size_t>(b)] < 0) return nullptr;
    return &products[static_cast<std::size_t>(byButton_[static_cast<std::size_t>(b)])];
}

// If only knot_noads (0) has a row and knot_noads2 (32) is asked for, slot 32 holds -1 and the
// second turn finds the row of 0. The id in the returned row can therefore differ from the one
// asked for.
const IapProductData::ProductModule* IapProductData::Get(IAPProductID id) const {
    for (const IAPProductID look : {id, GetSwitchId(id)}) {
        const int p = static_cast<int>(look);
        if (InRange(p, byProduct_.size()) && byProduct_[static_cast<std::size_t>(p)] >= 0)
            return &products[static_cast<std::size_t>(byProduct_[static_cast<std::size_t>(p)])];
    }
    return nullptr;
}

} // namespace services
