#pragma once
#include "common/datazip/DataZip.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// What a support mail carries for the support team: the packed save and the packed ids.
struct MailData {
    std::string GameData;
    std::string OtherData;

    template <class Self, class V> static void Fields(Self& s, V&& v) {
        v("GameData", s.GameData);
        v("OtherData", s.OtherData);
    }
};

// The support mail: a mail link with a fixed subject, room for the player's message, the device
// facts and the packed save, opened with the desktop's mail handler.
class ContactUS {
public:
    // The build's mail settings (settings/contactUs.json).
    struct Settings {
        std::string supportMail;          // the studio's support mailbox
        std::string publisherSupportMail; // the publisher's, in copy
        int maxLinkLength = 16000;        // longer links are not handed to the handler

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("supportMail", s.supportMail);
            v("publisherSupportMail", s.publisherSupportMail);
            v("maxLinkLength", s.maxLinkLength);
        }
    };
    static constexpr const char* kAsset = "settings/contactUs.json";
    static constexpr const char* kSubject = "Knot Rush Support Request";
    // In the data folder: the packed block of a mail too long for a link.
    static constexpr const char* kBlockFile = "support-mail.txt";

    enum class Outcome {
        Opened,      // the mail handler has the whole mail
        SavedToFile, // the packed block went to `file`; the handler has the mail without it
        Failed,      // no handler could be started; the packed block went to `file` if it could
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string file;
    };

    // Composes the support mail and opens it.
    static Result ClickContactUs();
    // The JSON of MailData: the stored save packed, and otherData packed.
    static std::string MailZip(const std::string& otherData);
    // Opens the mail link for body and subject. A link longer than the setting is not opened
    // cut: the caller is told, and nothing is opened.
    static bool SentMail(const std::string& body, const std::string& subject);
    // The inverse of MailZip, for the support tools. Nothing (logged) for text that is not such
    // JSON, for either part that does not unpack, and for a save part that does not read as a
    // save.
    static std::optional<MailData> MailUnzip(std::string_view data);

    // The pieces, apart for tests and tools.
    static std::string IdentifiersText();
    static std::string MailBody(const std::string& packed);
    static std::string MailLink(const std::string& body, const std::string& subject,
                                const Settings& settings);
    // The settings as read from the asset and checked: an address that is not one is dropped,
    // a maxLinkLength too short for the mail without its data gives way to the default; each
    // with a line.
    static const Settings& CurrentSettings();
    static Settings Checked(Settings settings, std::string_view who);
    // local@domain with a dot-atom local part and a host name.
    static bool IsMailAddress(std::string_view address);
    // The address as a mail link carries it.
    static std::string EncodeAddress(std::string_view address);
    static void SetSettings(Settings settings); // tests
    static common::DataZip Packer();

    static constexpr const char* kNote =
        " Please type your message above. Do not change anything in the following text. ";
};

} // namespace ui
