#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// Packs a text for the body of a support mail: gzip, then AES-256-CBC (PKCS7) under a key and IV
// derived from a password and salt, then standard Base64. The point is a short, plain-text mail
// body that the support team's tools can read back; the password and salt are shared with those
// tools, so this is an encoding, not a protection of the save.
//
// Unpacking returns nothing (and logs one line saying why) for text that is not Base64, cipher
// text of the wrong length or padding, and a broken gzip stream. Packing never fails.
class DataZip {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;

    // The packer's setting, a designer asset. Both values must match the support tools'.
    struct Settings {
        std::string Password;
        std::string Salt; // its bytes (ASCII) are the salt

        template <class Self, class V> static void Fields(Self& s, V&& v) {
            v("Password", s.Password);
            v("Salt", s.Salt);
        }
    };
    static constexpr const char* kAsset = "settings/supportMail.json";
    // A file that cannot be read or parsed gives empty values and a log line; the values
    // themselves are never logged.
    static Settings LoadSettings(const std::filesystem::path& file);
    static Settings SettingsFromJsonText(std::string_view text, std::string_view sourceName);

    explicit DataZip(Settings settings);
    // Reads the shipped asset (kAsset in the assets folder).
    static DataZip FromAsset();

    std::string ZipAndEncryptData(std::string_view data) const;
    std::optional<std::string> DecryptAndUnzipData(std::string_view encryptedData) const;

    static Bytes CompressData(std::string_view data);
    static std::optional<std::string> DecompressData(ByteView data);
    static Bytes EncryptData(ByteView data, std::string_view password, ByteView salt);
    static std::optional<Bytes> DecryptData(ByteView data, std::string_view password, ByteView salt);

    // More than this many unpacked bytes (1 MiB) is refused as a broken stream: a save is a few
    // kB, and a mail block is outside input.
    static constexpr std::size_t kMaxUnpackedBytes = std::size_t{1} << 20;

private:
    ByteView SaltBytes() const;

    Settings settings_;
};

// The packer applied to the save: what support mails carry.
class GameDataZip {
public:
    explicit GameDataZip(DataZip zip) : zip_(std::move(zip)) {}

    // The packed text of the save as last stored in the current preference store (an absent
    // save packs as the empty text, with a log line).
    std::string Zip() const;
    std::optional<std::string> Unzip(std::string_view data) const;

private:
    DataZip zip_;
};

} // namespace common
