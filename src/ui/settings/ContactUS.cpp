#include "ui/settings/ContactUS.h"

#include "common/json/JsonAssetFile.h"
#include "common/save/Data.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "services/publisher/Publisher.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace ui {

namespace {

std::unique_ptr<ContactUS::Settings>& SettingsSlot() {
    static std::unique_ptr<ContactUS::Settings> settings;
    return settings;
}

// Writes the packed block to the data folder (replacing an earlier one); its path, or empty
// (logged).
std::string SaveBlock(const std::string& packed) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(engine::Paths::DataDir()) / ContactUS::kBlockFile;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << packed << '\n';
    out.close();
    if (!out) {
        engine::Log::Error("ContactUS: cannot write the support data to " + file.string());
        return {};
    }
    return file.string();
}

} // namespace

const ContactUS::Settings& ContactUS::CurrentSettings() {
    if (!SettingsSlot()) {
        auto settings = std::make_unique<Settings>();
        common::ReadDesignerAsset(engine::Paths::Asset(kAsset), *settings,
                                  std::string("ContactUS ") + kAsset);
        SettingsSlot() = std::move(settings);
    }
    return *SettingsSlot();
}

void ContactUS::SetSettings(Settings settings) {
    SettingsSlot() = std::make_unique<Settings>(std::move(settings));
}

common::DataZip ContactUS::Packer() {
    return common::DataZip::FromAsset();
}

std::string ContactUS::IdentifiersText() {
    const WalrusSDK::RemoteConfig* remote = WalrusSDK::RemoteConfig::Instance();
    const WalrusCore* core = WalrusCore::Instance();
    return "UserTag: " + (remote ? remote->userTag : std::string()) +
           "\nWalrus ID: " + (core ? core->userId : std::string()) +
           "\nIDFV: " + (core ? core->idfv : std::string()) +
           "\nGame ID: " + (core ? core->gameID : std::string());
}

std::string ContactUS::MailZip(const std::string& otherData) {
    const common::DataZip zip = Packer();
    const MailData mail{common::GameDataZip(zip).Zip(), zip.ZipAndEncryptData(otherData)};
    return common::ToJsonText(mail);
}

std::string ContactUS::MailBody(const std::string& packed) {
    const WalrusCore* core = WalrusCore::Instance();
    return std::string(9, '\n') + kNote + "\n\n" + "Version: " + engine::Application::version() +
           "\nModel: " + engine::Application::deviceModel() +
           "\nOS: " + engine::Application::operatingSystem() +
           "\nLanguage: " + engine::Application::systemLanguage() +
           "\nID: " + (core ? core->userId : std::string()) + "\n\n" + packed;
}

std::string ContactUS::MailLink(const std::string& body, const std::string& subject,
                                const Settings& settings) {
    using WalrusSDK::Utils;
    return "mailto:" + settings.supportMail + "?cc=" + settings.publisherSupportMail +
           "&subject=" + Utils::ReplaceEscapeCharsForUrl(subject) +
           "&body=" + Utils::ReplaceEscapeCharsForUrl(body);
}

bool ContactUS::SentMail(const std::string& body, const std::string& subject) {
    const Settings& settings = CurrentSettings();
    const std::string link = MailLink(body, subject, settings);
    if (static_cast<int>(link.size()) > settings.maxLinkLength) {
        engine::Log::Error("ContactUS: the mail link is " + std::to_string(link.size()) +
                           " characters, over the limit of " + std::to_string(settings.maxLinkLength) +
                           "; it is not opened");
        return false;
    }
    return engine::Application::OpenURL(link);
}

ContactUS::Result ContactUS::ClickContactUs() {
    const std::string packed = MailZip(IdentifiersText());
    const Settings& settings = CurrentSettings();
    const std::string body = MailBody(packed);
    if (static_cast<int>(MailLink(body, kSubject, settings).size()) <= settings.maxLinkLength)
        return {SentMail(body, kSubject) ? Outcome::Opened : Outcome::Failed, {}};
    // Too long for a link: the block goes to a file, and the mail asks for it as an attachment.
    const std::string file = SaveBlock(packed);
    if (file.empty()) return {Outcome::Failed, {}};
    engine::Log::Info("ContactUS: the support data is too long for a mail link; it is saved in " + file);
    const std::string shortBody =
        MailBody("The support data is in the file " + file + ". Please attach that file to this mail.");
    return {SentMail(shortBody, kSubject) ? Outcome::SavedToFile : Outcome::Failed, file};
}

std::optional<MailData> ContactUS::MailUnzip(std::string_view data) {
    std::string error;
    const auto doc = common::ParseJsonText(data, error, 4);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("ContactUS: the mail data is not a JSON object" +
                           (error.empty() ? "" : " (" + error + ")"));
        return std::nullopt;
    }
    MailData packed;
    if (!common::ReadJson(*doc, packed, common::JsonPath("mail data"))) return std::nullopt;
    const common::DataZip zip = Packer();
    auto save = common::GameDataZip(zip).Unzip(packed.GameData);
    auto other = zip.DecryptAndUnzipData(packed.OtherData);
    if (!save || !other) return std::nullopt; // logged by the packer
    if (!Ravi::ParseSave(*save).data) {
        engine::Log::Error("ContactUS: the mail's game data does not read as a save");
        return std::nullopt;
    }
    return MailData{std::move(*save), std::move(*other)};
}

} // namespace ui
