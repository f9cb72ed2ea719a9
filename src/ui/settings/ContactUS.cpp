/*
 * Composes the support mail as a mailto link and hands it to the system, moving the packed data to
 * a file when the link would be too long. ClickContactUs packs the save and the ids, builds the
 * body, measures the finished link and picks one of the two ways; SentMail checks the length again
 * before opening anything. The settings are read and checked on first use and then kept in one
 * shared slot. MailUnzip goes the other way, from the packed text back to the save and the ids.
 */
#include "ui/settings/ContactUS.h"

#include "common/json/JsonAssetFile.h"
#include "common/save/Data.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PrivateFiles.h"
#include "services/publisher/Publisher.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace ui {

namespace {

// Holds null until the first read or SetSettings. Replacing the object destroys the old one, so a
// reference from CurrentSettings must not be kept across SetSettings.
std::unique_ptr<ContactUS::Settings>& SettingsSlot() {
    static std::unique_ptr<ContactUS::Settings> settings;
    return settings;
}

// Writes the packed block to the data folder (replacing an earlier one); its path, or empty
// (logged).
std::string SaveBlock(const std::string& packed) {
    const std::filesystem::path file =
        std::filesystem::path(engine::Paths::DataDir()) / ContactUS::kBlockFile;
    // Both file calls return an error text, where empty means success; the write is tried only if
    // the folder could be made.
    std::string error = engine::PrivateFiles::MakeFolder(file.parent_path());
    if (error.empty()) error = engine::PrivateFiles::Replace(file, packed + "\n");
    if (!error.empty()) {
        engine::Log::Report("ContactUS: cannot write the support data (" + error + ")");
        return {};
    }
    return file.string();
}

} // namespace

bool ContactUS::IsMailAddress(std::string_view address) {
    // local@domain with a dot-atom local part and a host name: what a mail link can carry
    // without quoting, and nothing that could end the address early.
    const std::size_t at = address.find('@');
    // Rejects a missing "@", an empty local part and an empty domain. The front() and back() calls
    // below depend on the local part not being empty.
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() || address.size() > 254)
        return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    const auto atext = [&](char c) {
        return alnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
    };
    // Dots may only stand between other characters: "a.b" passes, while ".a", "a." and "a..b" do
    // not.
    if (local.size() > 64 || local.front() == '.' || local.back() == '.' || local.find("..") != local.npos)
        return false;
    for (const char c : local)
        if (!atext(c) && c != '.') return false;
    std::size_t start = 0;
    // The test is <= so that a trailing dot is caught. For "a." the second round starts at 2, the
    // size, and finds an empty label, which is refused; for "a.b" the start goes 0, 2, 4 and the
    // loop ends. A second "@" also fails here, as it is no label character.
    while (start <= domain.size()) {
        const std::size_t dot = std::min(domain.find('.', start), domain.size());
        const std::string_view label = domain.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label)
            if (!alnum(c) && c != '-') return false;
        start = dot + 1;
    }
    return true;
}

std::string ContactUS::EncodeAddress(std::string_view address) {
    // Percent-encoding as a mail link's address wants it: all but the unreserved characters
    // and the one "@" (so "?", "&", "#" and "%" can never change the link).
    std::string out;
    const std::size_t at = address.find('@');
    // Goes one character at a time so that the first "@" can be left as it is. An empty address
    // gives an empty result.
    for (std::size_t i = 0; i < address.size(); ++i)
        out += i == at ? std::string("@") : WalrusSDK::Utils::ReplaceEscapeCharsForUrl(address.substr(i, 1));
    return out;
}

const ContactUS::Settings& ContactUS::CurrentSettings() {
    // The asset is read once; later calls return the stored object, so a change to the file has no
    // effect while the program runs.
    if (!SettingsSlot()) {
        auto settings = std::make_unique<Settings>();
        const std::string who = std::string("ContactUS ") + kAsset;
        common::ReadDesignerAsset(engine::Paths::Asset(kAsset), *settings, who);
        SettingsSlot() = std::make_unique<Settings>(Checked(*settings, who));
    }
    return *SettingsSlot();
}

ContactUS::Settings ContactUS::Checked(Settings settings, std::string_view who) {
    for (auto [field, address] : {std::pair{"supportMail", &settings.supportMail},
                                  std::pair{"publisherSupportMail", &settings.publisherSupportMail}}) {
        // An empty address is allowed and stays silent; the link is then built with that field
        // empty.
        if (address->empty() || IsMailAddress(*address)) continue;
        engine::Log::Report(std::string(who) + ": '" + field +
                            "' is not a mail address; the mail goes without it");
        address->clear();
    }
    // The mail without its packed block must fit, or no mail could ever be opened.
    const std::size_t shortest = MailLink(MailBody({}), kSubject, settings).size();
    // The negative test has to come first: cast to size_t, a negative limit would become a huge
    // number and pass as long enough. For example, with a shortest mail of 700 characters, a limit
    // of 500 is replaced by 16000.
    if (settings.maxLinkLength < 0 || static_cast<std::size_t>(settings.maxLinkLength) < shortest) {
        const int fallback = Settings{}.maxLinkLength;
        engine::Log::Report(std::string(who) + ": 'maxLinkLength' " + std::to_string(settings.maxLinkLength) +
                            " is shorter than the " + std::to_string(shortest) +
                            " characters of a mail without its data; " + std::to_string(fallback) +
                            " is used");
        settings.maxLinkLength = fallback;
    }
    return settings;
}

// Stores the settings as given, without running Checked on them.
void ContactUS::SetSettings(Settings settings) {
    SettingsSlot() = std::make_unique<Settings>(std::move(settings));
}

common::DataZip ContactUS::Packer() {
    return common::DataZip::FromAsset();
}

std::string ContactUS::IdentifiersText() {
    const WalrusSDK::RemoteConfig* remote = WalrusSDK::RemoteConfig::Instance();
    const WalrusCore* core = WalrusCore::Instance();
    // When an instance is missing its values are left empty, but the labels stay, so the text has
    // the same four lines either way.
    return "UserTag: " + (remote ? remote->userTag : std::string()) +
           "\nWalrus ID: " + (core ? core->userId : std::string()) +
           "\nIDFV: " + (core ? core->idfv : std::string()) +
           "\nGame ID: " + (core ? core->gameID : std::string());
}

std::string ContactUS::MailZip(const std::string& otherData) {
    const common::DataZip zip = Packer();
    // Both parts go through the same packer, which MailUnzip has to match to read them back.
    const MailData mail{common::GameDataZip(zip).Zip(), zip.ZipAndEncryptData(otherData)};
    return common::ToJsonText(mail);
}

std::string ContactUS::MailBody(const std::string& packed) {
    const WalrusCore* core = WalrusCore::Instance();
    // The nine line breaks leave the player room to type above the note. The packed text comes
    // last; Checked passes it empty to measure the bare mail.
    return std::string(9, '\n') + kNote + "\n\n" + "Version: " + engine::Application::version() +
           "\nModel: " + engine::Application::deviceModel() +
           "\nOS: " + engine::Application::operatingSystem() +
           "\nLanguage: " + engine::Application::systemLanguage() +
           "\nID: " + (core ? core->userId : std::string()) + "\n\n" + packed;
}

std::string ContactUS::MailLink(const std::string& body, const std::string& subject,
                                const Settings& settings) {
    using WalrusSDK::Utils;
    // Subject and body are escaped so that their line breaks and "&" cannot end a field early.
    // Escaping makes the text longer, a line break becoming the three characters "%0A", so lengths
    // are taken from the finished link and not from the body.
    return "mailto:" + EncodeAddress(settings.supportMail) +
           "?cc=" + EncodeAddress(settings.publisherSupportMail) +
           "&subject=" + Utils::ReplaceEscapeCharsForUrl(subject) +
           "&body=" + Utils::ReplaceEscapeCharsForUrl(body);
}

bool ContactUS::SentMail(const std::string& body, const std::string& subject) {
    const Settings& settings = CurrentSettings();
    const std::string link = MailLink(body, subject, settings);
    // A link of exactly the limit is still opened: with 16000, a length of 16000 passes and 16001
    // does not.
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
    // Measures the same link that SentMail will build, so a block that is too long takes the file
    // route below and does not run into SentMail's refusal.
    if (static_cast<int>(MailLink(body, kSubject, settings).size()) <= settings.maxLinkLength)
        return {SentMail(body, kSubject) ? Outcome::Opened : Outcome::Failed, {}};
    // Too long for a link: the block goes to a file, and the mail asks for it as an attachment.
    const std::string file = SaveBlock(packed);
    // Without the file there is nothing to attach, so no mail is opened at all.
    if (file.empty()) return {Outcome::Failed, {}};
    engine::Log::Info("ContactUS: the support data is too long for a mail link; it is saved in " + file);
    // The path takes the place of the packed block in the body. SentMail measures this link as
    // well, so a very long path can still make it fail.
    const std::string shortBody =
        MailBody("The support data is in the file " + file + ". Please attach that file to this mail.");
    // The path is returned even when the mail could not be opened, so the caller can still point
    // the player to the saved file.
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
    // Both parts are unpacked before either is tested, so a mail with two bad parts gets both of
    // them logged.
    auto save = common::GameDataZip(zip).Unzip(packed.GameData);
    auto other = zip.DecryptAndUnzipData(packed.OtherData);
    if (!save || !other) return std::nullopt; // logged by the packer
    // The parse is only a check; what is returned is the unpacked text itself, not a save written
    // out again.
    if (!Ravi::ParseSave(*save).data) {
        engine::Log::Error("ContactUS: the mail's game data does not read as a save");
        return std::nullopt;
    }
    return MailData{std::move(*save), std::move(*other)};
}

} // namespace ui
