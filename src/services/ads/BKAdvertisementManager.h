#pragma once
#include <functional>
#include <vector>

// Process-wide notices of the advertisement layer, each an action without arguments that any
// part of the game may subscribe to and unsubscribe from.
class BKAdvertisementManager {
public:
    class Action {
    public:
        // A token for Unsubscribe.
        int Subscribe(std::function<void()> handler);
        void Unsubscribe(int token);
        // Runs every handler subscribed now; one that (un)subscribes while running is safe.
        void Invoke() const;
        std::size_t subscribers() const { return handlers_.size(); }

    private:
        std::vector<std::pair<int, std::function<void()>>> handlers_;
        int next_ = 1;
    };

    // An interstitial was closed.
    static Action OnBrekkAdsInterstitialDismissedEvent;
    // A rewarded video was closed, watched or not.
    static Action OnBrekkAdsRewardedVideoClosedEvent;
    // An advertisement finished loading.
    static Action OnBrekkAdsAdLoadedEvent;
};
