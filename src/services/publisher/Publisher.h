#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The publisher SDK's side of the settings screen and the support mail, on this platform: the
// player's publisher ids (stable ids made once and kept in the data folder), the privacy and
// settings view (our own screen) and the link escaping.

// The SDK's core object; no instance until Start.
class WalrusCore {
public:
    std::string userId; // 32 hex digits
    std::string idfv;   // the device's vendor id, as a UUID
    std::string gameID; // 32 hex digits

    // The running instance, or null before Start.
    static WalrusCore* Instance();
    // Reads the ids kept in dataDir (publisher-ids.json), makes the missing ones and writes
    // them back; a folder that cannot be written keeps the ids for this run only (logged).
    static WalrusCore& Start(const std::string& dataDir);
    // Drops the instance (tests).
    static void Stop();

    static constexpr const char* kFile = "publisher-ids.json";
};

namespace WalrusSDK {

struct Utils {
    // The text with every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) written as %XX:
    // a blank reads "%20" and a "+" "%2B", so a link's text arrives exactly as it was.
    static std::string ReplaceEscapeCharsForUrl(std::string_view text);
};

// The publisher's remote configuration: a text table, filled on this platform from the
// --remote-config document (each value kept as its text). No instance until it is filled.
class RemoteConfig {
public:
    std::string userTag;
    // The filled table, or null before.
    static const RemoteConfig* Instance();
    // The table, made (empty) at first use.
    static RemoteConfig& GetInstance();

    // Fills the table from a JSON object of key -> value (texts as they are, numbers and flags
    // as their JSON text); false (the table left as it was) for anything else.
    bool LoadFromJsonText(std::string_view text);
    bool LoadFromFile(const std::string& file);
    void Clear();

    // The stored text; def when the key is missing.
    std::string Get(std::string_view key, std::string_view def) const;
    // The stored text as a decimal integer; def when missing or not one.
    int GetInt(std::string_view key, int def) const;
    // The stored text as "true" or "false" in any case; def when missing or neither.
    bool GetBool(std::string_view key, bool def) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
    bool filled_ = false;
};

} // namespace WalrusSDK

namespace Walrus {

// Opens the privacy and settings view over the game: "LOADING" first, then its content.
void ShowSettingsView();

// What the live-offer question carries: the moment it is asked at and the player's lifetime
// purchase value.
struct OfferMetaData {
    std::string trigger;
    float totalIapLtv = 0;

    class Builder;
};

class OfferMetaData::Builder {
public:
    Builder& Trigger(std::string name) {
        data_.trigger = std::move(name);
        return *this;
    }
    Builder& TotalIAPLTV(float value) {
        data_.totalIapLtv = value;
        return *this;
    }
    OfferMetaData Build() const { return data_; }

private:
    OfferMetaData data_;
};

// The live-offer service's answer.
struct OfferData {
    bool eligible = false;
};

// Asks the publisher's live-offer service whether an offer may show. A null callback is refused
// and the remote "live_ops_tool_enabled" off answers nothing (both logged). This platform has no
// live-offer service, so an enabled call is logged and answered "not eligible".
void IsOfferEligibleToShow(const OfferMetaData& offerMetaData,
                           std::function<void(const OfferData&)> callback);

} // namespace Walrus

namespace services {

// The privacy and settings view's behaviour, on its template's root.
class PublisherSettingsView final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> loading; // the "LOADING" text
    engine::Handle<engine::GameObject> content; // the privacy texts and the close button
    float loadTime = 0.4f;                      // how long "LOADING" shows

    void Start() override;
    void Update() override;
    void Close();

    static constexpr const char* kTemplate = "prefabs/publisher/settingsView.json";

private:
    float age_ = 0;
};

void RegisterPublisherTypes();

} // namespace services
