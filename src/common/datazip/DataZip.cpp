/*
 * Packs text by running it through zlib, OpenSSL's cipher and Base64 in turn, and unpacks it by
 * undoing those steps in reverse. Each step is a function over plain bytes with no state between
 * calls; only the password and salt are kept, in settings_, and both directions derive the same
 * key from them. Unpacking stops at the first step that fails, logs a warning and returns nothing.
 * A packing step that fails logs an error and hands empty bytes to the next one. The settings are
 * read once, before the packer is built.
 */
#include "common/datazip/DataZip.h"

#include "common/data/DataManager.h"
#include "common/json/JsonFields.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PreferenceStore.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <memory>
#include <sstream>

namespace common {
namespace {

// Part of the format, like the sizes below: another count derives another key, and text packed
// before the change no longer deciphers.
constexpr int kIterations = 1000;
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 16;
constexpr std::size_t kBlockBytes = 16;
// gzip framing for deflateInit2 / inflateInit2: a 32 KiB window plus 16.
constexpr int kGzipWindowBits = 15 + 16;
// Size of the output buffer for one zlib call, not a limit on the result: the loops append chunk
// after chunk.
constexpr std::size_t kChunkBytes = 16 * 1024;

// Used by the unpacking steps only, at warning level; the packing steps log errors.
void Fail(std::string_view why) {
    engine::Log::Warning("support mail: cannot unpack: " + std::string(why));
}

// Lets CipherCtx free the OpenSSL context on every early return in RunCipher.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// PBKDF2-HMAC-SHA1: the first 32 bytes of the stream are the key, the next 16 the IV.
std::optional<std::array<unsigned char, kKeyBytes + kIvBytes>> DeriveKeyAndIv(std::string_view password,
                                                                              DataZip::ByteView salt) {
    std::array<unsigned char, kKeyBytes + kIvBytes> out{};
    // OpenSSL takes both lengths as int, so they are checked before the casts below can narrow
    // them.
    if (password.size() > INT_MAX || salt.size() > INT_MAX) return std::nullopt;
    // One call fills all 48 bytes; RunCipher then splits them at kKeyBytes. OpenSSL returns 1 for
    // success.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kIterations, EVP_sha1(),
                          static_cast<int>(out.size()), out.data()) != 1)
        return std::nullopt;
    return out;
}

// Runs AES-256-CBC with PKCS7 padding one way over data; nothing when the cipher refuses.
std::optional<DataZip::Bytes> RunCipher(bool encrypt, DataZip::ByteView data, std::string_view password,
                                        DataZip::ByteView salt) {
    // The IV comes from the password and salt too, so nothing has to travel with the cipher text,
    // and equal input under equal settings gives equal output.
    const auto keyIv = DeriveKeyAndIv(password, salt);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // The margin of one block keeps the output size, which OpenSSL counts in int, from
    // overflowing.
    if (!keyIv || !ctx || data.size() > INT_MAX - kBlockBytes) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyIv->data(), keyIv->data() + kKeyBytes,
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one spare block is enough: 33 bytes encipher to 48, and 32
    // also to 48.
    DataZip::Bytes out(data.size() + kBlockBytes);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return std::nullopt;
    int last = 0;
    // Enciphering writes the padded last block here; deciphering checks and strips the padding. A
    // wrong key usually fails at this point, but its padding can look valid by chance, and then
    // the gzip step has to catch it.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// zlib takes at most UINT_MAX input bytes at a time: hands it the next piece once it has used up
// the last one.
void FeedInput(z_stream& z, const Bytef*& next, std::size_t& left) {
    // Input that zlib has not read yet must stay in place, so a new piece is set only when
    // avail_in is zero. With nothing left this does nothing, and the loops may call it every
    // round.
    if (z.avail_in > 0 || left == 0) return;
    const auto take = std::min<std::size_t>(left, UINT_MAX);
    // zlib's field is not const by default, but zlib only reads through it.
    z.next_in = const_cast<Bytef*>(next);
    z.avail_in = static_cast<uInt>(take);
    next += take;
    left -= take;
}

// Plain ranges instead of isalnum, whose answer depends on the locale. '=' is left out, so padding
// in the middle of a text is refused.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string EncodeBase64(DataZip::ByteView bytes) {
    // Four characters for every three bytes begun, plus one for the terminating zero that
    // EVP_EncodeBlock writes: 5 bytes need 8 + 1. The resize below drops that zero.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

// Standard alphabet with padding and nothing else: no line breaks, no spaces, no missing '='.
std::optional<DataZip::Bytes> DecodeBase64(std::string_view text) {
    // An empty text passes here and gives no bytes; DecryptData then refuses the empty cipher
    // text.
    if (text.size() % 4 != 0 || text.size() > INT_MAX) return std::nullopt;
    std::size_t padding = 0;
    // Counts at most two '=' at the end; a third one fails the alphabet check below.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    // Needed because EVP_DecodeBlock by itself skips white space around the text.
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsBase64Char))
        return std::nullopt;
    DataZip::Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    // EVP_DecodeBlock counts padding as zero bytes, so its length is a multiple of three. "QUI="
    // decodes to 3 bytes, and the resize below keeps 2.
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}

} // namespace

DataZip::Settings DataZip::LoadSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(file.string() +
                           ": cannot be read; support mails are packed without password and salt");
        // The caller still gets a usable packer, only with empty values.
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return SettingsFromJsonText(text.str(), file.string());
}

DataZip::Settings DataZip::SettingsFromJsonText(std::string_view text, std::string_view sourceName) {
    Settings settings;
    std::string error;
    const auto document = ParseJsonText(text, error);
    // Valid JSON of another kind, such as a list or a number, is refused as well. The parser's own
    // message is not put in the log line.
    if (!document || !document->is_object()) {
        engine::Log::Error(std::string(sourceName) +
                           ": not a JSON object; support mails are packed without password and salt");
        return settings;
    }
    // JsonPath gets the address of these rules, so they need a name and must live until ReadJson
    // returns.
    const JsonReadRules rules{
        .source = std::string(sourceName), .reportMissing = true, .reportUnknown = true};
    ReadJson(*document, settings, JsonPath("", &rules));
    return settings;
}

DataZip::DataZip(Settings settings) : settings_(std::move(settings)) {}

DataZip DataZip::FromAsset() {
    return DataZip(LoadSettings(engine::Paths::Asset(kAsset)));
}

// A view into settings_, valid only while this object lives and its salt is unchanged.
DataZip::ByteView DataZip::SaltBytes() const {
    return {reinterpret_cast<const std::uint8_t*>(settings_.Salt.data()), settings_.Salt.size()};
}

// Compression has to come first, because cipher text hardly shrinks. Even an empty text yields a
// gzip header and at least one cipher block, so an empty result means that enciphering failed.
std::string DataZip::ZipAndEncryptData(std::string_view data) const {
    return EncodeBase64(EncryptData(CompressData(data), settings_.Password, SaltBytes()));
}

std::optional<std::string> DataZip::DecryptAndUnzipData(std::string_view encryptedData) const {
    const auto cipherText = DecodeBase64(encryptedData);
    if (!cipherText) {
        Fail("the text is not standard Base64");
        return std::nullopt;
    }
    // DecryptData and DecompressData log their own reasons, so only the Base64 step is reported
    // here.
    const auto compressed = DecryptData(*cipherText, settings_.Password, SaltBytes());
    if (!compressed) return std::nullopt;
    return DecompressData(*compressed);
}

DataZip::Bytes DataZip::CompressData(std::string_view data) {
    // Zeroed fields make zlib use its own allocator; deflateInit2 reads them.
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        engine::Log::Error("support mail: the compressor could not start");
        return {};
    }
    Bytes out;
    std::array<std::uint8_t, kChunkBytes> chunk;
    auto next = reinterpret_cast<const Bytef*>(data.data());
    std::size_t left = data.size();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        FeedInput(z, next, left);
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        // Z_FINISH may be given only after the last piece is handed over, and is then repeated
        // until Z_STREAM_END. Empty data starts with Z_FINISH at once and still gives a complete
        // gzip stream.
        status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) {
            engine::Log::Error("support mail: the compressor failed");
            deflateEnd(&z);
            return {};
        }
        // avail_out is the unused room: with 16000 of 16384 bytes left, 384 are appended.
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - z.avail_out));
    }
    deflateEnd(&z);
    return out;
}

std::optional<std::string> DataZip::DecompressData(ByteView data) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindowBits) != Z_OK) {
        Fail("the decompressor could not start");
        return std::nullopt;
    }
    std::string out;
    std::array<char, kChunkBytes> chunk;
    const Bytef* next = data.data();
    std::size_t left = data.size();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        FeedInput(z, next, left);
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        // For gzip, zlib checks the stored checksum and length before it reports Z_STREAM_END, so
        // damaged content does not get past this loop.
        status = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - z.avail_out;
        // Z_BUF_ERROR with nothing left to give is a stream cut short.
        if (status != Z_OK && status != Z_STREAM_END) {
            Fail(status == Z_BUF_ERROR
                     ? "the gzip stream ends early"
                     : "the gzip stream is corrupt (" + std::string(z.msg ? z.msg : "?") + ")");
            inflateEnd(&z);
            return std::nullopt;
        }
        // Tested before appending, so out never grows past the limit and an overlong stream stops
        // within one chunk of it. Exactly kMaxUnpackedBytes is still accepted.
        if (out.size() + produced > kMaxUnpackedBytes) {
            Fail("the gzip stream unpacks to more than " + std::to_string(kMaxUnpackedBytes) + " bytes");
            inflateEnd(&z);
            return std::nullopt;
        }
        out.append(chunk.data(), produced);
    }
    // Unused input can sit in two places: the rest of the current piece and the pieces not handed
    // over yet. A second gzip stream joined to the first is refused too.
    const bool trailing = z.avail_in > 0 || left > 0;
    inflateEnd(&z);
    if (trailing) {
        Fail("bytes follow the end of the gzip stream");
        return std::nullopt;
    }
    return out;
}

DataZip::Bytes DataZip::EncryptData(ByteView data, std::string_view password, ByteView salt) {
    auto out = RunCipher(true, data, password, salt);
    if (!out) {
        engine::Log::Error("support mail: the cipher refused to encipher " + std::to_string(data.size()) +
                           " bytes");
        return {};
    }
    // Moves the bytes out of the optional, which a plain return of *out would copy.
    return std::move(*out);
}

std::optional<DataZip::Bytes> DataZip::DecryptData(ByteView data, std::string_view password, ByteView salt) {
    // PKCS7 adds at least one byte, so even empty data enciphers to a full block and valid cipher
    // text is never empty.
    if (data.empty() || data.size() % kBlockBytes != 0) {
        Fail("the cipher text is " + std::to_string(data.size()) +
             " bytes, not a whole number of 16-byte blocks");
        return std::nullopt;
    }
    auto out = RunCipher(false, data, password, salt);
    if (!out) Fail("the cipher text does not decipher to valid padding (another password or salt?)");
    return out;
}

std::string GameDataZip::Zip() const {
    const auto save = engine::CurrentPreferenceStore().Find(Ravi::DataManager::Key);
    // Only a warning: packing goes on, so the mail still gets a body.
    if (!save) engine::Log::Warning("support mail: no save is stored; packing the empty text");
    return zip_.ZipAndEncryptData(save.value_or(std::string()));
}

// Only returns the text; nothing is written back to the preference store.
std::optional<std::string> GameDataZip::Unzip(std::string_view data) const {
    return zip_.DecryptAndUnzipData(data);
}

} // namespace common
