/*
 * Computes a SHA-1 digest through OpenSSL's EVP interface, keeping the running state in the record
 * between calls. A null mdsha_Context means no digest is under way, which is also how a failed
 * Init leaves it, so Update and Final then do nothing and the code stays zero.
 */
#include "platform/utility/sha1.h"

#include <openssl/evp.h>

#include <cstring>

namespace utility {

namespace {

EVP_MD_CTX* Ctx(MessageDigest_SHA* sha) { return static_cast<EVP_MD_CTX*>(sha->mdsha_Context); }

}  // namespace

void MessageDigest_SHA_Init(MessageDigest_SHA* sha) {
    // Freeing null is harmless, but the field must be null or a live context, so a record needs
    // its default initialisation before the first Init.
    EVP_MD_CTX_free(Ctx(sha));
    std::memset(sha->mdsha_Code, 0, sizeof sha->mdsha_Code);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx && EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr) != 1) {
        EVP_MD_CTX_free(ctx);
        ctx = nullptr;
    }
    sha->mdsha_Context = ctx;
}

void MessageDigest_SHA_Update(MessageDigest_SHA* sha, CONST_APTR data, ULONG numBytes) {
    if (EVP_MD_CTX* ctx = Ctx(sha); ctx && numBytes) EVP_DigestUpdate(ctx, data, numBytes);
}

void MessageDigest_SHA_Final(MessageDigest_SHA* sha) {
    EVP_MD_CTX* ctx = Ctx(sha);
    if (!ctx) return;
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, sha->mdsha_Code, &len);
    EVP_MD_CTX_free(ctx);
    // Cleared so that a second Final or a later Init does not free the same context again.
    sha->mdsha_Context = nullptr;
}

}  // namespace utility
