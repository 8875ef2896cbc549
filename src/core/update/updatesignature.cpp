// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/update/updatesignature.h"

#include <sodium.h>

namespace
{

// These tie the class constants to libsodium's own values. The header needs no sodium.h, and a
// mismatch stops the build.
static_assert(TUpdateSignature::PublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
static_assert(TUpdateSignature::SecretKeyBytes == crypto_sign_SECRETKEYBYTES);
static_assert(TUpdateSignature::SignatureBytes == crypto_sign_BYTES);

// sodium_init is safe to call more than once and from several threads; it answers -1 only
// when the library cannot start.
bool sodiumReady()
{
    // Called before each libsodium use rather than once at start-up, so every entry point works on
    // its own.
    return sodium_init() >= 0;
}

// libsodium takes unsigned char pointers. The bytes are only reinterpreted, not converted.
const unsigned char *bytesOf(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

} // namespace

// Returned as Base64 text. ConfiguredPublicKey turns it into 32 bytes with KeyFromText.
QString TUpdateSignature::DefaultPublicKey()
{
    // The release key. Its secret half is kept by the release manager, never in the repository.
    return u"e3d3EhnTPWTIMIIo4jcSoaope/aKSEV0vaZWZQt+eMY="_qs;
}

bool TUpdateSignature::MakeKeyPair(QByteArray &publicKey, QByteArray &secretKey)
{
    if (!sodiumReady())
        return false;
    // The arrays are resized to the exact lengths crypto_sign_keypair writes into.
    publicKey.resize(PublicKeyBytes);
    secretKey.resize(SecretKeyBytes);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                        reinterpret_cast<unsigned char *>(secretKey.data()));
    return true;
}

QByteArray TUpdateSignature::Sign(const QByteArray &data, const QByteArray &secretKey)
{
    // A key of the wrong length gives an empty signature, which Verify refuses because it is not
    // SignatureBytes long.
    if (secretKey.size() != SecretKeyBytes || !sodiumReady())
        return {};
    // The length pointer is null because a detached signature always fills exactly
    // crypto_sign_BYTES.
    QByteArray signature(SignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytesOf(data),
                         static_cast<unsigned long long>(data.size()), bytesOf(secretKey));
    return signature;
}

bool TUpdateSignature::Verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    // The size checks come first, so libsodium never reads a signature or key shorter than it
    // expects.
    if (signature.size() != SignatureBytes || publicKey.size() != PublicKeyBytes || !sodiumReady())
        return false;
    // crypto_sign_verify_detached answers 0 only for a valid signature. Every other value gives
    // false.
    return crypto_sign_verify_detached(bytesOf(signature), bytesOf(data), static_cast<unsigned long long>(data.size()),
                                       bytesOf(publicKey))
        == 0;
}

QByteArray TUpdateSignature::KeyFromText(const QString &text, int bytes)
{
    // AbortOnBase64DecodingErrors makes a stray character a failure instead of skipping it. A
    // valid text that decodes to 31 bytes when 32 are asked for also gives an empty array.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != bytes)
        return {};
    return decoded.decoded;
}
