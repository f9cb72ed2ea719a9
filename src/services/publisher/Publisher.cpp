#include "services/publisher/Publisher.h"

#include "common/json/JsonAssetFile.h"
#include "common/json/JsonFields.h"
#include "common/templates/ProviderFields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace {

struct PublisherIds {
    std::string userId;
    std::string idfv;
    std::string gameID;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("userId", s.userId);
        v("idfv", s.idfv);
        v("gameID", s.gameID);
    }
};

std::unique_ptr<WalrusCore>& Core() {
    static std::unique_ptr<WalrusCore> core;
    return core;
}

std::string RandomHex(std::size_t digits) {
    return engine::Random::DeviceHex(digits);
}

// A random (version 4) UUID.
std::string RandomUuid() {
    std::string hex = RandomHex(32);
    hex[12] = '4';
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

} // namespace

WalrusCore* WalrusCore::Instance() {
    return Core().get();
}

WalrusCore& WalrusCore::Start(const std::string& dataDir) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(dataDir) / kFile;
    PublisherIds ids;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (const auto doc = common::ParseJsonText(text, error))
            common::ReadJson(*doc, ids, common::JsonPath(file.string()));
        else
            engine::Log::Error("WalrusCore: " + file.string() + " is not JSON (" + error +
                               "); new ids are made");
    }
    const bool complete = !ids.userId.empty() && !ids.idfv.empty() && !ids.gameID.empty();
    if (ids.userId.empty()) ids.userId = RandomHex(32);
    if (ids.idfv.empty()) ids.idfv = RandomUuid();
    if (ids.gameID.empty()) ids.gameID = RandomHex(32);
    if (!complete) {
        std::string error = engine::PrivateFiles::MakeFolder(file.parent_path());
        if (error.empty()) error = engine::PrivateFiles::Replace(file, common::ToJsonText(ids) + "\n");
        if (!error.empty())
            engine::Log::Report("WalrusCore: cannot write " + file.string() + " (" + error +
                                "); the publisher ids last for this run only");
    } else if (const std::string error = engine::PrivateFiles::MakePrivate(file); !error.empty()) {
        engine::Log::Error("WalrusCore: " + error);
    }
    Core() = std::make_unique<WalrusCore>();
    Core()->userId = ids.userId;
    Core()->idfv = ids.idfv;
    Core()->gameID = ids.gameID;
    return *Core();
}

void WalrusCore::Stop() {
    Core().reset();
}

namespace WalrusSDK {

std::string Utils::ReplaceEscapeCharsForUrl(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig table;
    return table;
}

const RemoteConfig* RemoteConfig::Instance() {
    const RemoteConfig& table = GetInstance();
    return table.filled_ ? &table : nullptr;
}

bool RemoteConfig::LoadFromJsonText(std::string_view text) {
    std::string error;
    const auto doc = common::ParseJsonText(text, error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("RemoteConfig: the remote values are not a JSON object" +
                           (error.empty() ? std::string() : " (" + error + ")"));
        return false;
    }
    values_.clear();
    for (const auto& [key, value] : doc->items())
        if (!value.is_null()) values_[key] = value.is_string() ? value.get<std::string>() : value.dump();
    filled_ = true;
    return true;
}

bool RemoteConfig::LoadFromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("RemoteConfig: cannot read " + file);
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromJsonText(text);
}

void RemoteConfig::Clear() {
    values_.clear();
    filled_ = false;
}

std::string RemoteConfig::Get(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(def) : it->second;
}

int RemoteConfig::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    int value = 0;
    const std::string& t = it->second;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size() ? value : def;
}

bool RemoteConfig::GetBool(std::string_view key, bool def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    std::string lower;
    for (const char c : it->second)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return def;
}

} // namespace WalrusSDK

namespace Walrus {

void ShowSettingsView() {
    static std::shared_ptr<const engine::Template> view;
    if (!view) view = engine::Template::Load(services::PublisherSettingsView::kTemplate);
    if (!view) return; // logged by the loader
    if (engine::GameObject* root = view->Instantiate()) {
        if (!root->GetComponentInChildren<services::PublisherSettingsView>(true))
            engine::Log::Error(std::string("Walrus: ") + services::PublisherSettingsView::kTemplate +
                               " has no PublisherSettingsView");
    }
}

void IsOfferEligibleToShow(const OfferMetaData& offerMetaData,
                           std::function<void(const OfferData&)> callback) {
    if (!callback) {
        engine::Log::Error("IsOfferEligibleToShow callback cannot be null!");
        return;
    }
    if (!WalrusSDK::RemoteConfig::GetInstance().GetBool("live_ops_tool_enabled", false)) {
        engine::Log::Info("Live-Ops Tool Disabled");
        return;
    }
    engine::Log::Info("IsOfferEligibleToShow: no live-offer service on this platform; trigger '" +
                      offerMetaData.trigger + "' is not eligible");
    callback(OfferData{});
}

} // namespace Walrus

namespace services {

namespace {

void Show(const engine::Handle<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

} // namespace

void PublisherSettingsView::Start() {
    Show(loading, true);
    Show(content, false);
}

void PublisherSettingsView::Update() {
    if (age_ >= loadTime) return;
    age_ += engine::Time::deltaTime();
    if (age_ < loadTime) return;
    Show(loading, false);
    Show(content, true);
}

void PublisherSettingsView::Close() {
    engine::GameObject::Destroy(&gameObject());
}

void RegisterPublisherTypes() {
    engine::TypeRegistry::Register("PublisherSettingsView",
                                   [](engine::GameObject& o, const engine::Fields& f) {
                                       auto& view = o.AddComponent<PublisherSettingsView>();
                                       f.Ref("loading", view.loading);
                                       f.Ref("content", view.content);
                                       view.loadTime = f.Float("loadTime", view.loadTime);
                                       common::BindButton(f, "closeButton", [&view] { view.Close(); });
                                   });
}

} // namespace services
