/*
 * Checks the support mail: its text, the link that opens it, and the packed block with the save
 * and ids. ClickContactUs builds a link and hands it to the launcher; a link over the length limit
 * sends the block to a file instead, and the mail names that file. The fixture records launcher
 * calls in place of starting a program, and gives each test its own data folder. Results are
 * checked by decoding the link and unpacking the block again.
 */
#include "ui/settings/ContactUS.h"

#include "common/data/DataManager.h"
#include "engine/Application.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "services/publisher/Publisher.h"
#include "support/LogCapture.h"
#include "support/WorldTestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using ui::ContactUS;

namespace {

std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Needs two more characters after the %, so a % nearer the end is copied as it is. %2B
        // gives a plus, while a bare plus stays a plus and is not read as a space. Two characters
        // that are no hex number make stoi throw.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The decoded value of one query parameter of a mailto link.
std::string Param(const std::string& link, const std::string& name) {
    const std::size_t at = link.find(name + "=");
    // A missing parameter and an empty one give the same result.
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 1;
    // The value is cut at the next raw & before decoding, so an escaped %26 inside it does not end
    // it. For the last parameter find returns npos, and substr then stops at the end of the link.
    return PercentDecode(link.substr(from, link.find('&', from) - from));
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ContactUs : public ::testing::Test {
protected:
    gametest::WorldTestEnvironment env_;
    // Each test runs in its own process, in parallel with the others: a folder of its own.
    std::filesystem::path dataDir_ =
        std::filesystem::path(::testing::TempDir()) / ("knot-contact-us-" + std::to_string(::getpid()));
    std::string previousDataDir_ = engine::Paths::DataDir();
    std::vector<std::vector<std::string>> launched;
    bool launchSucceeds = true;
    // SetLauncher returns the launcher it replaces, which the destructor puts back. The lambda
    // holds this, so it must not stay installed once the fixture is gone.
    engine::Application::Launcher previousLauncher_ =
        engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return launchSucceeds;
        });

    ContactUs() {
        // A folder left by an earlier process with the same id would bring its stored ids along,
        // so it is cleared before the SDK starts.
        std::filesystem::remove_all(dataDir_);
        engine::Paths::SetDataDir(dataDir_.string());
        ContactUS::SetSettings({"help@studio.example", "care@publisher.example", 16000});
        WalrusCore::Start(dataDir_.string());
    }
    ~ContactUs() override {
        engine::Application::SetLauncher(previousLauncher_);
        engine::Paths::SetDataDir(previousDataDir_);
        WalrusCore::Stop();
        std::filesystem::remove_all(dataDir_);
    }
    // Stores a whole save (the game's own record) whose packed form holds a "+", so the link's
    // escaping is put to the test.
    std::string StoreSaveWithPlus() {
        // Whether the packed text holds a plus depends on the save, so levels are tried until one
        // gives it. This relies on the same save packing to the same text again when the mail is
        // made. The name adds bytes outside ASCII.
        for (int level = 1; level < 500; ++level) {
            Ravi::Data data;
            data.level = level;
            data.money = 1300;
            data.playerData.name = "Zoë";
            const std::string save = Ravi::SaveToJson(data);
            if (ContactUS::Packer().ZipAndEncryptData(save).find('+') == std::string::npos) continue;
            engine::CurrentPreferenceStore().SetString(Ravi::DataManager::Key, save);
            return save;
        }
        // FAIL would return without a value, which a function with a result cannot do, so the
        // failure is recorded and an empty text returned.
        ADD_FAILURE() << "no save text packs with a +";
        return {};
    }
};

} // namespace

TEST_F(ContactUs, TheBodyIsRoomForTheMessageThenTheNoteThenTheDeviceBlock) {
    const std::string body = ContactUS::MailBody("PACKED");
    const std::string head = std::string(9, '\n') + ContactUS::kNote + "\n\nVersion: ";
    ASSERT_EQ(body.substr(0, head.size()), head);
    for (const char* line : {"\nModel: ", "\nOS: ", "\nLanguage: ", "\nID: "})
        EXPECT_NE(body.find(line), std::string::npos) << line;
    EXPECT_NE(body.find("\nID: " + WalrusCore::Instance()->userId + "\n\nPACKED"), std::string::npos);

    // With the SDK stopped there is no instance to ask, and the labels must still be written with
    // nothing after them.
    WalrusCore::Stop();
    EXPECT_EQ(ContactUS::IdentifiersText(), "UserTag: \nWalrus ID: \nIDFV: \nGame ID: ")
        << "without the SDK every id is empty and the mail is still made";
}

TEST_F(ContactUs, EveryByteOutsideTheUnreservedSetIsEscaped) {
    // A space becomes %20 and not a plus, which a mail link would show as a plus. The percent sign
    // is escaped too, so decoding gives back the same text, and é becomes two escapes because it
    // is two bytes in UTF-8.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Aa0-._~", "Aa0-._~"}, {" ", "%20"},  {"+", "%2B"},    {"/", "%2F"},
        {"=", "%3D"},           {"\n", "%0A"}, {"&", "%26"},    {"#", "%23"},
        {"?", "%3F"},           {"%", "%25"},  {"é", "%C3%A9"}, {"a b+c", "a%20b%2Bc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WalrusSDK::Utils::ReplaceEscapeCharsForUrl(c.in), c.out) << c.in;
}

TEST_F(ContactUs, TheMailOpensAsOneArgumentAndItsBlockUnpacksToTheSaveAndIds) {
    const std::string save = StoreSaveWithPlus();
    const ContactUS::Result result = ContactUS::ClickContactUs();
    EXPECT_EQ(result.outcome, ContactUS::Outcome::Opened);
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u) << "the handler and the link, nothing else";
    EXPECT_EQ(launched[0][0], "xdg-open");
    const std::string& link = launched[0][1];
    EXPECT_EQ(link.rfind("mailto:help@studio.example?cc=care@publisher.example&subject=", 0), 0u) << link;
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_EQ(Param(link, "subject"), "Knot Rush Support Request");

    const std::string body = Param(link, "body");
    const std::size_t block = body.find("{\"GameData\"");
    ASSERT_NE(block, std::string::npos);
    // The search starts at the block, so a plus elsewhere in the body cannot satisfy it.
    EXPECT_NE(body.find('+', block), std::string::npos) << "the packed text kept its +";
    const auto mail = ContactUS::MailUnzip(body.substr(block));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->GameData, save);
    EXPECT_EQ(mail->OtherData, ContactUS::IdentifiersText());
}

TEST_F(ContactUs, ALinkOverTheLimitIsNotOpenedCutButTheBlockGoesToAFile) {
    const std::string save = StoreSaveWithPlus();
    ASSERT_EQ(ContactUS::ClickContactUs().outcome, ContactUS::Outcome::Opened);
    // The first click measures the full link. A limit one below that length makes the same mail
    // too long by a single character, so the second click has to take the file path.
    const int whole = static_cast<int>(launched.at(0).at(1).size());
    launched.clear();
    ContactUS::SetSettings({"help@studio.example", "care@publisher.example", whole - 1});
    ContactUS::Result result = ContactUS::ClickContactUs();
    EXPECT_EQ(result.outcome, ContactUS::Outcome::SavedToFile);
    EXPECT_EQ(result.file, (dataDir_ / ContactUS::kBlockFile).string());
    const auto mail = ContactUS::MailUnzip(ReadFile(result.file));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->GameData, save);
    ASSERT_EQ(launched.size(), 1u);
    const std::string body = Param(launched[0][1], "body");
    EXPECT_EQ(body.find("GameData"), std::string::npos) << "the mail itself carries no part of the block";
    EXPECT_NE(body.find(result.file), std::string::npos) << "it names the file to attach";

    // The link's start alone, from mailto: to the end of the cc address, is 52 characters, so at a
    // limit of 40 even a one-letter mail does not fit.
    ContactUS::SetSettings({"help@studio.example", "care@publisher.example", 40});
    EXPECT_FALSE(ContactUS::SentMail("x", "y")) << "a link over the limit opens nothing";
    EXPECT_EQ(launched.size(), 1u);

    // The limit is back at 16000, so the link fits and the launcher's refusal is what makes the
    // result Failed.
    launchSucceeds = false;
    ContactUS::SetSettings({"help@studio.example", "care@publisher.example", 16000});
    result = ContactUS::ClickContactUs();
    EXPECT_EQ(result.outcome, ContactUS::Outcome::Failed) << "a handler that does not start is no success";
}

TEST_F(ContactUs, UnpackingRefusesWhatIsNotAWholeMailBlockOfASave) {
    const common::DataZip zip = ContactUS::Packer();
    const std::string ids = zip.ZipAndEncryptData("UserTag: ");
    // One byte over 1 MiB once unpacked. The other cases that carry ids use well-formed ones, so
    // the refusal comes from GameData alone.
    const std::string huge = zip.ZipAndEncryptData(std::string((1u << 20) + 1, '{'));
    const struct {
        std::string name, text, logPart;
    } cases[] = {
        {"not JSON", "GameData", "not a JSON object"},
        {"a list", "[1,2]", "not a JSON object"},
        {"bad Base64", R"({"GameData":"@@@@","OtherData":")" + ids + "\"}", "Base64"},
        {"over 1 MiB unpacked", R"({"GameData":")" + huge + R"(","OtherData":")" + ids + "\"}", "more than"},
        {"not a save",
         R"({"GameData":")" + zip.ZipAndEncryptData("[1,2,3]") + R"(","OtherData":")" + ids + "\"}",
         "does not read as a save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, made before the call, so a line logged by an earlier case
        // cannot match.
        LogCapture log;
        EXPECT_FALSE(ContactUS::MailUnzip(c.text));
        EXPECT_TRUE(log.Contains(c.logPart)) << (log.lines.empty() ? "" : log.lines.back());
    }
}

TEST_F(ContactUs, ThePublisherIdsAreMadeOnceAndKept) {
    // A copy and not a reference, since the instance is stopped below and its ids are still
    // compared afterwards.
    const WalrusCore first = *WalrusCore::Instance();
    EXPECT_EQ(first.userId.size(), 32u);
    EXPECT_EQ(first.idfv.size(), 36u);
    WalrusCore::Stop();
    const WalrusCore& again = WalrusCore::Start(dataDir_.string());
    EXPECT_EQ(again.userId, first.userId);
    EXPECT_EQ(again.idfv, first.idfv);
    EXPECT_EQ(again.gameID, first.gameID);

    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before Start reads it. Unreadable ids are replaced by new ones and the start still succeeds.
    std::ofstream(dataDir_ / WalrusCore::kFile) << "{not json";
    LogCapture log;
    const WalrusCore& fresh = WalrusCore::Start(dataDir_.string());
    EXPECT_TRUE(log.Contains("is not JSON"));
    EXPECT_NE(fresh.userId, first.userId);
    EXPECT_EQ(fresh.userId.size(), 32u);
}

// The addresses come from a designer asset: what could end an address early or start another
// part of the link is refused at load, and what passes is percent-encoded in the link.
TEST_F(ContactUs, TheAddressesAreCheckedAtLoadAndEncodedInTheLink) {
    // The plus in the second address is allowed. The refused ones hold a character that ends the
    // address or starts a new part or header, a second @, an empty side, or a dot or hyphen where
    // none may stand.
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"help@studio.example", true},
        {"first.last+tag@mail.studio.example", true},
        {"help@studio.example?cc=evil@x.example", false},
        {"help@studio.example&body=hi", false},
        {"help@studio.example#top", false},
        {"help@studio.example\nBcc: evil@x.example", false},
        {"two@at@studio.example", false},
        {"@studio.example", false},
        {"help@", false},
        {"help@-studio.example", false},
        {".help@studio.example", false},
        {"he..lp@studio.example", false},
        {"help@studio..example", false},
        {"help studio@example", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ContactUS::IsMailAddress(c.address), c.accepted);
        LogCapture log(false);
        // A refused address is replaced by an empty one. The cc address is valid in each case, so
        // the logged line can be put down to supportMail.
        const ContactUS::Settings checked =
            ContactUS::Checked({c.address, "care@publisher.example", 16000}, "contactUs");
        EXPECT_EQ(checked.supportMail, c.accepted ? c.address : "");
        EXPECT_EQ(log.Contains("'supportMail' is not a mail address"), !c.accepted);
    }
    // What a valid address may hold is still encoded, so it cannot split the link.
    const std::string link = ContactUS::MailLink("b", "s", {"a+b&c@studio.example", "x%y@p.example", 16000});
    // The @ stays bare while the plus, the ampersand and the percent sign around it are escaped.
    EXPECT_TRUE(link.starts_with("mailto:a%2Bb%26c@studio.example?cc=x%25y@p.example&subject=")) << link;
}

TEST_F(ContactUs, AMaxLinkLengthTooShortForAMailWithoutItsDataIsRefused) {
    // 40 is positive but shorter than the link's fixed start, so it is refused like the others and
    // the default length is used.
    for (const int limit : {-5, 0, 40}) {
        SCOPED_TRACE(limit);
        LogCapture log(false);
        const auto checked =
            ContactUS::Checked({"help@studio.example", "care@publisher.example", limit}, "contactUs");
        EXPECT_EQ(checked.maxLinkLength, ContactUS::Settings{}.maxLinkLength);
        EXPECT_TRUE(log.Contains("'maxLinkLength'"));
    }
    LogCapture log(false);
    // A limit that leaves room is kept, and an empty cc address is accepted without a log line.
    EXPECT_EQ(ContactUS::Checked({"help@studio.example", "", 2000}, "contactUs").maxLinkLength, 2000);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ContactUs, TheBlockFileIsThePlayersOnlyAndNotWrittenThroughALink) {
    StoreSaveWithPlus();
    // Lies beside the data folder and not in it, so the destructor does not remove it and the test
    // does so at its end. The process id keeps parallel runs apart.
    const std::filesystem::path target = dataDir_.parent_path() / ("victim-" + std::to_string(::getpid()));
    std::ofstream(target) << "victim's";
    std::filesystem::create_symlink(target, dataDir_ / ContactUS::kBlockFile);
    ContactUS::SetSettings({"help@studio.example", "care@publisher.example", 1000});
    const ContactUS::Result result = ContactUS::ClickContactUs();
    EXPECT_EQ(result.outcome, ContactUS::Outcome::SavedToFile);
    EXPECT_EQ(ReadFile(target.string()), "victim's");
    // The link at the block's name is replaced by a regular file and not followed. This is checked
    // before the permissions because status follows links and would otherwise describe the target.
    EXPECT_FALSE(std::filesystem::is_symlink(dataDir_ / ContactUS::kBlockFile));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(dataDir_ / ContactUS::kBlockFile).permissions() & perms::all,
              perms::owner_read | perms::owner_write);
    std::filesystem::remove(target);
}
