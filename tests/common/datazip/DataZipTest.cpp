/*
 * Checks the packing of save text, which is gzip, then AES-256-CBC, then Base64, and the way back.
 * Most expected values come from helpers built straight on OpenSSL and zlib, so a mistake made
 * alike in packing and unpacking would still show. Further tests cover loading the settings, input
 * that has to be refused with a log line, and the class that packs the save held in the current
 * preference store. The last test compares against files made outside this program.
 */
#include "common/datazip/DataZip.h"

#include "common/data/DataManager.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using common::DataZip;
using common::GameDataZip;
using Bytes = DataZip::Bytes;

// The shipped asset and the fixture block are both tied to these values, so changing one here
// means changing those too.
const DataZip::Settings kSettings{.Password = "Tremolo", .Salt = "TuneBlendPepper_x7q"};

// Copies nothing, so the string has to outlive the view.
DataZip::ByteView View(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The key and IV derived here, apart from the packer: 32 key bytes, then 16 IV bytes.
std::array<unsigned char, 48> TestKeyAndIv() {
    std::array<unsigned char, 48> out{};
    // All 48 bytes come from one PBKDF2 run with SHA-1 and 1000 rounds. These parameters have to
    // match the packer's, or every cipher comparison below fails.
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(kSettings.Password.data(), static_cast<int>(kSettings.Password.size()),
                                View(kSettings.Salt).data(), static_cast<int>(kSettings.Salt.size()), 1000,
                                EVP_sha1(), 48, out.data()),
              1);
    return out;
}

// AES-256-CBC in the test's own hands; padding off lets a test build bad padding on purpose.
std::optional<Bytes> TestCipher(bool encrypt, const Bytes& in, bool padding = true) {
    const auto keyIv = TestKeyAndIv();
    // The deleter frees the context on the early returns as well.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyIv.data(), keyIv.data() + 32,
                      encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    // Padding adds at most one block of 16 bytes, so this is enough room in both directions; the
    // resize below trims it.
    Bytes out(in.size() + 16);
    int n = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // When deciphering, the padding is checked here, so bad padding comes back as nullopt.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &last) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(n + last));
    return out;
}

// Needs four characters for each started group of three bytes, plus one for the zero that
// EVP_EncodeBlock writes at the end. For 16 bytes that is 4 * 6 + 1 = 25, and the returned length
// cuts it back to 24.
std::string TestBase64(const Bytes& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                                         bytes.data(), static_cast<int>(bytes.size()))));
    return text;
}

// zlib's own gunzip (its gz file reader), through a file.
std::string Gunzip(const Bytes& gz) {
    const std::string file = ::testing::TempDir() + "datazip_test.gz";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before gzopen reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(gz.data()), std::streamsize(gz.size()));
    gzFile in = gzopen(file.c_str(), "rb");
    std::string out;
    std::array<char, 4096> chunk;
    int n = 0;
    // gzread gives 0 at the end and -1 on an error. Either stops the loop, so a damaged stream
    // shows up as text that is too short.
    while ((n = gzread(in, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
        out.append(chunk.data(), n);
    gzclose(in);
    return out;
}

// Covers no text, a single byte, multi-byte UTF-8, text shaped like a save, and a long run that
// shrinks greatly and needs many of Gunzip's 4096-byte reads.
const std::vector<std::string> kTexts = {
    "",
    "a",
    "Ünïcödé ✓ — 日本語 🎉 ß",
    R"({"level":42,"money":1300,"installDateTime":"05/01/2024 17:04:09"})",
    std::string(100000, 'x') + "end",
};

// The second packing has to give the same bytes, so nothing that changes between calls, such as a
// time in the gzip header or a random IV, may enter the result.
TEST(DataZip, RoundTripsEveryTextAndPacksItTheSameEachTime) {
    const DataZip zip(kSettings);
    for (const auto& text : kTexts) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string packed = zip.ZipAndEncryptData(text);
        EXPECT_EQ(zip.DecryptAndUnzipData(packed), text);
        EXPECT_EQ(zip.ZipAndEncryptData(text), packed);
    }
}

TEST(DataZip, EachStepIsTheStandardOne) {
    const DataZip zip(kSettings);
    for (const auto& text : kTexts) {
        SCOPED_TRACE(text.substr(0, 40));
        const Bytes gz = DataZip::CompressData(text);
        // A gzip stream has a 10-byte header and an 8-byte trailer, so nothing shorter than 18
        // bytes can be one. Stopping here also keeps the two index reads below in range.
        ASSERT_GE(gz.size(), 18u);
        EXPECT_EQ(gz[0], 0x1f);
        EXPECT_EQ(gz[1], 0x8b);
        EXPECT_EQ(Gunzip(gz), text);

        const Bytes cipher = DataZip::EncryptData(gz, kSettings.Password, View(kSettings.Salt));
        EXPECT_EQ(cipher.size() % 16, 0u);
        // Data that already fills its blocks gets a whole extra one: 32 bytes become 48, and so do
        // 33.
        EXPECT_EQ(cipher.size(), (gz.size() / 16 + 1) * 16); // PKCS7 always adds padding
        EXPECT_EQ(TestCipher(false, cipher), gz);
        EXPECT_EQ(TestCipher(true, gz), cipher);

        EXPECT_EQ(zip.ZipAndEncryptData(text), TestBase64(cipher));
    }
}

TEST(DataZip, ShippedSettingHoldsTheSupportToolsValues) {
    const auto settings = DataZip::LoadSettings(engine::Paths::Asset(DataZip::kAsset));
    EXPECT_EQ(settings.Password, kSettings.Password);
    EXPECT_EQ(settings.Salt, kSettings.Salt);
}

// A failed load gives empty fields instead of an exception. A field of the wrong type is left
// empty while the others are still read. The log has to name the source but never show a value
// from it.
TEST(DataZip, AnUnreadableSettingIsLoggedWithoutItsValues) {
    LogCapture log;
    const auto missing = DataZip::LoadSettings("/nonexistent/supportMail.json");
    EXPECT_TRUE(missing.Password.empty());
    EXPECT_TRUE(log.Contains("cannot be read"));
    const auto wrong =
        DataZip::SettingsFromJsonText(R"({"Password":7,"Salt":"TuneBlendPepper_x7q"})", "mail.json");
    EXPECT_TRUE(wrong.Password.empty());
    EXPECT_EQ(wrong.Salt, kSettings.Salt);
    EXPECT_TRUE(log.Contains("mail.json"));
    // A failing unpack is added to the same capture, so its log line is searched for the values
    // too.
    DataZip(kSettings).DecryptAndUnzipData("@@@@");
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("Tremolo"), std::string::npos) << line;
        EXPECT_EQ(line.find("TuneBlend"), std::string::npos) << line;
    }
}

Bytes Gz(std::string_view text) {
    return DataZip::CompressData(text);
}
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Enciphers and encodes any bytes correctly, so that a case gets past Base64 and the cipher and
// fails only at the gzip step.
std::string Packed(const Bytes& plain) {
    return TestBase64(*TestCipher(true, plain));
}

TEST(DataZip, UnpackingBadTextFailsWithALogLine) {
    const Bytes gz = Gz("some save text");
    // Cuts into the 8-byte trailer, so the stream stops before its end.
    Bytes truncated(gz.begin(), gz.end() - 6);
    Bytes flipped = gz;
    // Byte 12 lies past the fixed 10-byte header, so the compressed data is damaged and not the
    // header.
    flipped[12] ^= 0xff;
    // One block deciphering to a last byte of 0, which no PKCS7 padding ends in.
    const std::string badPadding = TestBase64(*TestCipher(true, Bytes(16, 0), false));
    // A wrong key nearly always gives bad padding, but may by chance give valid padding and fail
    // at gzip instead. That is why this case expects only the general words of the log line.
    const std::string packedForOther = DataZip(DataZip::Settings{"other", "salt"}).ZipAndEncryptData("text");
    // The log part tells which step refused the text. The empty text, for example, is valid Base64
    // and fails only because it holds no cipher block.
    const struct {
        std::string name, packed, logPart;
    } cases[] = {
        {"empty", "", "16-byte blocks"},
        {"not the alphabet", "@@@@", "Base64"},
        {"length not four",
         "QUJD"
         "QQ",
         "Base64"},
        {"padding missing", "QUI", "Base64"},
        {"padding in the middle", "QU==QUJD", "Base64"},
        {"line break", "QUJD\n", "Base64"},
        {"url alphabet", "QUJ-", "Base64"},
        {"cipher length", TestBase64(Bytes(15, 1)), "16-byte blocks"},
        {"cipher padding", badPadding, "padding"},
        {"other password", packedForOther, "cannot unpack"},
        {"not gzip", Packed(Bytes{'p', 'l', 'a', 'i', 'n'}), "gzip"},
        {"gzip cut short", Packed(truncated), "ends early"},
        {"gzip corrupt", Packed(flipped), "corrupt"},
        {"bytes after gzip", Packed(Cat(gz, Bytes{1, 2, 3})), "follow the end"},
    };
    const DataZip zip(kSettings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case, so that a line logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(zip.DecryptAndUnzipData(c.packed), std::nullopt);
        EXPECT_TRUE(log.Contains(c.logPart)) << (log.lines.empty() ? "" : log.lines.back());
    }
}

// Puts an in-memory store in place of the process-wide one for the length of a test, then gives
// the old one back, so no stored save is read or overwritten.
class GameDataZipTest : public ::testing::Test {
protected:
    GameDataZipTest()
        : previous_(engine::SetCurrentPreferenceStore(std::make_unique<engine::MemoryPreferenceStore>())) {}
    ~GameDataZipTest() override { engine::SetCurrentPreferenceStore(std::move(previous_)); }

private:
    std::unique_ptr<engine::PreferenceStore> previous_;
};

TEST_F(GameDataZipTest, PacksTheStoredSave) {
    const std::string save = R"({"level":7,"userName":"Zoë"})";
    engine::CurrentPreferenceStore().SetString(Ravi::DataManager::Key, save);
    const GameDataZip gameZip{DataZip(kSettings)};
    const std::string packed = gameZip.Zip();
    EXPECT_EQ(packed, DataZip(kSettings).ZipAndEncryptData(save));
    EXPECT_EQ(gameZip.Unzip(packed), save);
}

// A missing save is not a failure: it packs as the empty text, unpacks to the same, and leaves a
// log line.
TEST_F(GameDataZipTest, AnAbsentSavePacksTheEmptyText) {
    LogCapture log;
    const GameDataZip gameZip{DataZip(kSettings)};
    EXPECT_EQ(gameZip.Unzip(gameZip.Zip()), "");
    EXPECT_TRUE(log.Contains("no save is stored"));
}

} // namespace

namespace {

std::string FixtureFile(const std::string& name) {
    std::ifstream in(std::string(KNOT_TEST_ASSETS_DIR) + "/../tests/common/datazip/fixtures/" + name,
                     std::ios::binary);
    // A missing file fails the test here but still returns an empty string, so the caller goes on.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// fixtures/make_fixture.sh made the block with the openssl command line alone (its PBKDF2 and
// AES-256-CBC) over a gzip stream of gzip's own: our packer reads it, and packs the same bytes the same.
TEST(DataZip, ABlockMadeByTheOpensslCommandLineUnpacksAndOurCipherMatchesIt) {
    const std::string save = FixtureFile("save.json");
    const std::string gz = FixtureFile("save.json.gz");
    const std::string block = FixtureFile("save.json.gz.b64");
    // The block may not hold a line break, as unpacking refuses one.
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(DataZip(kSettings).DecryptAndUnzipData(block), save);
    // Starts from the fixture's gzip bytes and not from the save, since two gzip writers may
    // compress the same text differently. Only the cipher and the Base64 can be compared byte for
    // byte.
    const Bytes ours = DataZip::EncryptData(View(gz), kSettings.Password, View(kSettings.Salt));
    EXPECT_EQ(TestBase64(ours), block);
}
