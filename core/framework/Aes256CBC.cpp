/*
 * Runs AES-256-CBC over whole arrays through OpenSSL's EVP interface. Key and IV arrive through
 * the setters, whether from the constructor, a caller or the hex settings, and are stored only
 * after their length is checked. Encrypt and Decrypt share Transform, which checks both values
 * again because a default-made object, or one whose settings were ignored, may lack them.
 * Transform makes a fresh context per call, so no chaining state carries over from one array to
 * the next.
 */
#include "core/framework/Aes256CBC.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/res/Settings.h"

namespace game {
namespace {

void Require(const std::optional<Aes256CBC::Bytes>& value, std::size_t bytes, const char* name,
             const char* bits) {
    // Absence is tested before length, since size() needs a value to be there.
    if (!value) throw std::invalid_argument(std::string("Aes ") + name + " null");
    if (value->size() != bytes) {
        throw std::invalid_argument(std::string("Aes ") + name + " Length: " + std::to_string(value->size()) +
                                    " != " + std::to_string(bytes) + "bytes " + bits);
    }
}

void RequireKey(const std::optional<Aes256CBC::Bytes>& key) {
    Require(key, Aes256CBC::kKeyBytes, "Key", "256bits");
}
void RequireIV(const std::optional<Aes256CBC::Bytes>& iv) {
    Require(iv, Aes256CBC::kIvBytes, "IV", "128bits");
}

std::optional<Aes256CBC::Bytes> FromHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Two digits make one byte, so an odd count is refused; "1f" gives 1 * 16 + 15 = 31.
    if (hex.size() % 2 != 0) return std::nullopt;
    Aes256CBC::Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

// The setting's bytes, when it is set and valid for `set`.
template <class Set>
void ApplySetting(const engine::Settings& settings, std::string_view key, Set set) {
    const std::string hex = settings.getString(key, "");
    // An empty setting counts as unset and leaves the cipher as it is, without a log line.
    if (hex.empty()) return;
    try {
        auto bytes = FromHex(hex);
        // Thrown so that bad digits take the same path as a wrong length refused by the setter:
        // one log line, and the value stays unset.
        if (!bytes) throw std::invalid_argument("not hex digits");
        set(std::move(bytes));
    } catch (const std::invalid_argument& error) {
        engine::Log::error("Aes256CBC: setting " + std::string(key) + " ignored: " + error.what());
    }
}

// Lets unique_ptr free the context on every way out of Transform, the throws included.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

Aes256CBC::Aes256CBC(Bytes key, Bytes iv) {
    SetKey(std::move(key));
    SetIV(std::move(iv));
}

Aes256CBC Aes256CBC::FromSettings(const engine::Settings& settings) {
    Aes256CBC cipher;
    ApplySetting(settings, kKeySetting,
                 [&cipher](std::optional<Bytes> key) { cipher.SetKey(std::move(key)); });
    ApplySetting(settings, kIvSetting, [&cipher](std::optional<Bytes> iv) { cipher.SetIV(std::move(iv)); });
    return cipher;
}

void Aes256CBC::SetKey(std::optional<Bytes> key) {
    // Checking before the move keeps the old key in place when the new one is refused.
    RequireKey(key);
    key_ = std::move(key);
}

void Aes256CBC::SetIV(std::optional<Bytes> iv) {
    RequireIV(iv);
    iv_ = std::move(iv);
}

Aes256CBC::Bytes Aes256CBC::Encrypt(std::span<const std::uint8_t> data) const {
    return Transform(data, true);
}

Aes256CBC::Bytes Aes256CBC::Decrypt(std::span<const std::uint8_t> data) const {
    return Transform(data, false);
}

Aes256CBC::Bytes Aes256CBC::Transform(std::span<const std::uint8_t> data, bool encrypt) const {
    RequireKey(key_);
    RequireIV(iv_);
    // EVP_CipherUpdate takes and reports lengths as int; stopping one block short of the maximum
    // also keeps the padded total, written + last, within int.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlockBytes) {
        throw std::invalid_argument("Aes data too large");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("Aes: no cipher context");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key_->data(), iv_->data(),
                          encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("Aes: cipher set-up failed");
    }
    // The output is at most one block longer than the input.
    Bytes out(data.size() + kBlockBytes);
    int written = 0;
    int last = 0;
    // Update can hold back bytes until it knows whether they end the data, so Final must follow it
    // and append at out.data() + written. Encrypting 16 bytes writes 16 here and a full padding
    // block of 16 in Final, 32 in all; decrypting those 32 gives 16 again, and the resize below
    // drops the unused tail.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        throw std::runtime_error(encrypt ? "Aes: encryption failed"
                                         : "Aes: data does not decrypt (bad padding or key)");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace game
