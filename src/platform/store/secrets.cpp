/*
 * Makes random values, encrypts and decrypts short texts, and derives digests for tokens and
 * passwords, all through OpenSSL. Sealing and opening share apply_gcm(), which runs in either
 * direction and gives nothing when a step fails. A persistent secret is drawn and written the
 * first time it is asked for; from then on the file decides, whatever its length.
 */
#include "platform/store/secrets.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <memory>

#include "platform/formats/encoding.h"
#include "platform/formats/files.h"

namespace dw {
namespace {

constexpr int k_nonce_size = 12;
constexpr int k_tag_size = 16;

const unsigned char* in(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

/// Encrypts and writes `tag`, or decrypts and checks it.
std::optional<std::string> apply_gcm(bool encrypt, std::string_view key, std::string_view nonce, std::string_view input,
                                     std::string& tag) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* context = owner.get();
    std::string output(input.size(), '\0');
    int written = 0;
    // The steps stop at the first failure. The tag goes in before the final step when decrypting,
    // since that step compares it, and can only be had after it when encrypting. GCM adds no
    // padding, so the output is as long as the input.
    const bool sound = context && EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, in(key), in(nonce), encrypt) &&
                       EVP_CipherUpdate(context, out(output), &written, in(input), static_cast<int>(input.size())) &&
                       (encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, k_tag_size, tag.data())) &&
                       EVP_CipherFinal_ex(context, out(output) + written, &written) &&
                       (!encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, k_tag_size, tag.data()));
    return sound ? std::optional(output) : std::nullopt;
}

}  // namespace

std::string secure_random_bytes(int count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(out(bytes), count) != 1) throw std::runtime_error("the system has no secure random numbers");
    return bytes;
}

std::string secure_random_hex(int digits) {
    // Each byte gives two digits, so an odd count is rounded up and cut: 5 digits take 3 bytes,
    // which give 6.
    return hex_encode(secure_random_bytes((digits + 1) / 2)).substr(0, digits);
}

void write_private_file(const std::filesystem::path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const std::string draft = path.string() + ".part";
    // A draft left by a broken run would make O_EXCL fail. The rename comes after fsync(), so a
    // failed write leaves the old file as it was.
    std::filesystem::remove(draft);
    const int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool written =
        file >= 0 && ::write(file, bytes.data(), bytes.size()) == std::ssize(bytes) && ::fsync(file) == 0;
    if (file >= 0) ::close(file);
    if (!written) throw std::runtime_error("cannot write " + path.string());
    std::filesystem::rename(draft, path);
}

std::string persistent_secret(const std::filesystem::path& path, int digits) {
    if (!std::filesystem::exists(path)) write_private_file(path, secure_random_hex(digits));
    auto secret = read_file(path);
    if (!secret) throw std::runtime_error("cannot read " + path.string());
    return *std::move(secret);
}

cipher::cipher(std::string_view secret) : m_key(SHA256_DIGEST_LENGTH, '\0') {
    SHA256(in(secret), secret.size(), out(m_key));
}

std::string cipher::seal(std::string_view plain) const {
    // Each call needs a fresh nonce, as GCM loses its protection when one repeats under the same
    // key. Nonce and tag go in front: 10 bytes of text become 12 + 16 + 10 = 38.
    const std::string nonce = secure_random_bytes(k_nonce_size);
    std::string tag(k_tag_size, '\0');
    const std::optional<std::string> body = apply_gcm(true, m_key, nonce, plain, tag);
    if (!body) throw std::runtime_error("the system cannot encrypt");
    return nonce + tag + *body;
}

std::optional<std::string> cipher::open(std::string_view sealed) const {
    // Exactly 28 bytes may pass: that is a sealed empty text.
    if (sealed.size() < k_nonce_size + k_tag_size) return std::nullopt;
    std::string tag(sealed.substr(k_nonce_size, k_tag_size));
    return apply_gcm(false, m_key, sealed.substr(0, k_nonce_size), sealed.substr(k_nonce_size + k_tag_size), tag);
}

std::string hash_token(std::string_view token) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(in(token), token.size(), out(digest));
    return hex_encode(digest);
}

std::string hash_password(std::string_view password, std::string_view salt) {
    // The count is not kept in the result, so changing it makes digests made earlier stop
    // matching.
    constexpr int k_rounds = 20'000;
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), in(salt), static_cast<int>(salt.size()),
                           k_rounds, EVP_sha256(), SHA256_DIGEST_LENGTH, out(digest))) {
        throw std::runtime_error("cannot hash a password");
    }
    return hex_encode(digest);
}

bool secrets_equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace dw
