// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 detached signatures (libsodium) of update programs. Keys travel as Base64 text: a
// public key of 32 bytes, a secret key of 64 bytes; a signature is 64 raw bytes.
class TUpdateSignature
{
public:
    TUpdateSignature() = delete;

    static constexpr int PublicKeyBytes = 32;
    static constexpr int SecretKeyBytes = 64;
    static constexpr int SignatureBytes = 64;

    // The maker's public key compiled into the program (Base64), the default of the setting.
    static QString DefaultPublicKey();

    // Makes a fresh key pair. False only when libsodium cannot start.
    [[nodiscard]] static bool MakeKeyPair(QByteArray &publicKey, QByteArray &secretKey);
    // The detached signature of data, or an empty array for a secret key of the wrong size.
    static QByteArray Sign(const QByteArray &data, const QByteArray &secretKey);
    // Whether signature is a valid signature of data by publicKey. Keys and signatures of the
    // wrong size are refused.
    [[nodiscard]] static bool Verify(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);
    // The key bytes of a Base64 text (surrounding white space ignored), or an empty array when
    // the text is not Base64 of exactly `bytes` bytes.
    static QByteArray KeyFromText(const QString &text, int bytes);
};
