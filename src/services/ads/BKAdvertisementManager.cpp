#include "services/ads/BKAdvertisementManager.h"

#include <algorithm>

BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsInterstitialDismissedEvent;
BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsRewardedVideoClosedEvent;
BKAdvertisementManager::Action BKAdvertisementManager::OnBrekkAdsAdLoadedEvent;

int BKAdvertisementManager::Action::Subscribe(std::function<void()> handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
}

void BKAdvertisementManager::Action::Unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void BKAdvertisementManager::Action::Invoke() const {
    const auto handlers = handlers_;
    for (const auto& [token, handler] : handlers)
        if (handler) handler();
}
