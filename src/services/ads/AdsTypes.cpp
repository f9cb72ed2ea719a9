/*
 * The notice keeps its handlers in a list that may change while it is being walked: entries are
 * emptied at once and erased only when no Invoke is running. The two name functions turn enum
 * values into the fixed strings handed on to others.
 */
#include "services/ads/AdsTypes.h"

#include <algorithm>

namespace services {

int AdNotice::Subscribe(std::function<void()> handler) {
    handlers_.emplace_back(next_, std::make_shared<const std::function<void()>>(std::move(handler)));
    return next_++;
}

void AdNotice::Unsubscribe(int token) {
    // Emptying the entry takes effect at once: if handler 1 unsubscribes handler 2 during an
    // Invoke, handler 2 is skipped in that same pass. Erasing it there would shift the indexes the
    // loop relies on.
    for (auto& [t, handler] : handlers_)
        if (t == token) handler.reset();
    if (invoking_ > 0)
        dropped_ = true;
    else
        std::erase_if(handlers_, [](const auto& h) { return !h.second; });
}

void AdNotice::Invoke() {
    ++invoking_;
    // By index, and each handler held while it runs: a handler may subscribe (the list grows)
    // or unsubscribe (its entry empties) without pulling anything from under the loop.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto handler = handlers_[i].second;
        if (handler && *handler) (*handler)();
    }
    // Only the outermost Invoke erases, since an outer loop still counts on its indexes while a
    // nested one ends.
    if (--invoking_ == 0 && dropped_) {
        dropped_ = false;
        std::erase_if(handlers_, [](const auto& h) { return !h.second; });
    }
}

std::size_t AdNotice::subscribers() const {
    std::size_t n = 0;
    // Entries emptied but not yet erased are left out.
    for (const auto& h : handlers_)
        n += h.second != nullptr;
    return n;
}

void AdNotice::Clear() {
    for (auto& h : handlers_)
        h.second.reset();
    if (invoking_ == 0) handlers_.clear();
}

const char* PlacementName(RewardImpressionType type) {
    switch (type) {
    case RewardImpressionType::rw_claim_3x:
        return "rw_claim_3x";
    case RewardImpressionType::rw_one_life:
        return "rw_one_life";
    case RewardImpressionType::rw_spin:
        return "rw_spin";
    case RewardImpressionType::rw_video_meter:
        return "rw_video_meter";
    case RewardImpressionType::rw_treasure_climb:
        return "rw_treasure_climb";
    case RewardImpressionType::rw_balloon_race:
        return "rw_balloon_race";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "rw_unknown";
}

const char* SourceName(BrekkInterstitialAd::InterstitialAdSource source) {
    using S = BrekkInterstitialAd::InterstitialAdSource;
    switch (source) {
    case S::InLevel:
        return "InLevel";
    case S::LevelComplete:
        return "LevelComplete";
    case S::LevelFail:
        return "LevelFail";
    case S::Restart:
        return "Restart";
    case S::InMeta:
        return "InMeta";
    case S::InSideLoop:
        return "InSideLoop";
    case S::Other:
        return "Other";
    }
    return "Other";
}

} // namespace services
