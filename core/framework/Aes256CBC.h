#pragma once
// AES-256 in CBC mode with PKCS#7 padding, whole arrays at a time. No key or
// IV is built in: they are given, or read from the settings (hex). CBC alone
// does not detect tampering; nothing that must be trusted should rely on it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

namespace game {

class Aes256CBC {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kIvBytes = 16;
    static constexpr std::size_t kBlockBytes = 16;
    // Settings holding the key and the IV as hex digits; unset by default.
    static constexpr std::string_view kKeySetting = "crypto.aes_key";
    static constexpr std::string_view kIvSetting = "crypto.aes_iv";

    Aes256CBC() = default;
    // Throws std::invalid_argument as the setters do.
    Aes256CBC(Bytes key, Bytes iv);
    // Key and IV from the settings; a value that is missing or not hex of the
    // right length is logged and left unset.
    static Aes256CBC FromSettings(const engine::Settings& settings);

    const std::optional<Bytes>& Key() const { return key_; }
    // Exactly 32 bytes, else std::invalid_argument ("Aes Key null" for none,
    // "Aes Key Length: <n> != 32bytes 256bits").
    void SetKey(std::optional<Bytes> key);
    const std::optional<Bytes>& IV() const { return iv_; }
    // Exactly 16 bytes ("Aes IV null", "Aes IV Length: <n> != 16bytes 128bits").
    void SetIV(std::optional<Bytes> iv);

    // A new array; throws std::invalid_argument without a key or IV, and
    // std::runtime_error for data that does not decrypt (bad padding).
    Bytes Encrypt(std::span<const std::uint8_t> data) const;
    Bytes Decrypt(std::span<const std::uint8_t> data) const;

private:
    Bytes Transform(std::span<const std::uint8_t> data, bool encrypt) const;

    std::optional<Bytes> key_;
    std::optional<Bytes> iv_;
};

}  // namespace game
