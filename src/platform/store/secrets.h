#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

/// Bytes from the system's secure generator.
std::string secure_random_bytes(int count);
/// Lower-case hexadecimal digits from the same generator.
std::string secure_random_hex(int digits);

/// Writes a file that only the user can read, in one step.
void write_private_file(const std::filesystem::path& path, std::string_view bytes);

/// The contents of a file of `digits` random hexadecimal digits, which is made when there is no such file yet.
std::string persistent_secret(const std::filesystem::path& path, int digits);

/// Encrypts and authenticates short texts (AES-256-GCM).
class cipher {
public:
    explicit cipher(std::string_view secret);

    std::string seal(std::string_view plain) const;
    /// Nothing when the text was sealed under another key, or has been changed.
    std::optional<std::string> open(std::string_view sealed) const;

private:
    std::string m_key;
};

/// SHA-256 in hexadecimal: enough to keep in place of a long random token.
std::string hash_token(std::string_view token);
/// A slow, salted digest to keep in place of a password.
std::string hash_password(std::string_view password, std::string_view salt);
/// Compares in a time that tells nothing of where the texts differ.
bool secrets_equal(std::string_view a, std::string_view b);

}  // namespace dw
