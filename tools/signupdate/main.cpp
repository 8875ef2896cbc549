// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers

// signupdate: the release manager's tool for update archives.
//   signupdate keygen <secret-key-file>              new key pair; prints the public key
//   signupdate sign <secret-key-file> <program>      writes <program>.sig
//   signupdate pack <secret-key-file> <program> <archive.zip>
//                                                    the archive an update downloads: the program
//                                                    and its signature, named after the archive
//   signupdate verify <public-key> <program> <signature-file>
// Keys are Base64 text; the secret key file is made readable by its owner only.
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/update/selfupdater.h"
#include "core/update/updatearchive.h"
#include "core/update/updatesignature.h"

namespace
{

void print(std::FILE *stream, const QString &text)
{
    // Converts to the locale's 8-bit encoding and appends one newline, so callers pass text
    // without a line ending.
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

int failure(const QString &text)
{
    // Returns 1, so each command handler can hand the result straight back to main as the process
    // exit status; every message goes to stderr with the tool's name in front.
    print(stderr, u"signupdate: "_qs + text);
    return 1;
}

// Reports failure only when the file cannot be opened; on success the whole content replaces the
// caller's buffer.
bool readFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

// An empty permissions set leaves the file's rights as the open created them; success needs every
// byte written and flushed, so a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Narrow the rights before the secret is in the file.
    if (permissions && !file.setPermissions(permissions))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

// The file is read as Latin-1 text and decoded against the expected secret-key length; an empty
// decoded key is the only sign of rejection.
bool readSecretKey(const QString &path, QByteArray &secretKey)
{
    QByteArray text;
    if (!readFile(path, text))
        return false;
    secretKey = TUpdateSignature::KeyFromText(QString::fromLatin1(text), TUpdateSignature::SecretKeyBytes);
    return !secretKey.isEmpty();
}

// Refuses an existing path so a key pair already in use is never replaced; the public key is
// printed only after the secret key file was written with owner-only read and write rights.
int makeKeyPair(const QStringList &arguments)
{
    if (arguments.size() != 1)
        return failure(u"usage: signupdate keygen <secret-key-file>"_qs);
    if (QFileInfo::exists(arguments.at(0)))
        return failure(u"will not overwrite "_qs + arguments.at(0));
    QByteArray publicKey;
    QByteArray secretKey;
    if (!TUpdateSignature::MakeKeyPair(publicKey, secretKey))
        return failure(u"libsodium could not start"_qs);
    if (!writeFile(arguments.at(0), secretKey.toBase64() + '\n', QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failure(u"cannot write "_qs + arguments.at(0));
    print(stdout, QString::fromLatin1(publicKey.toBase64()));
    return 0;
}

// Writes the signature beside the program by appending ".sig" to its path, e.g. "build/app" gives
// "build/app.sig", truncating any earlier file there.
int signProgram(const QStringList &arguments)
{
    if (arguments.size() != 2)
        return failure(u"usage: signupdate sign <secret-key-file> <program>"_qs);
    QByteArray secretKey;
    QByteArray program;
    if (!readSecretKey(arguments.at(0), secretKey))
        return failure(u"not a secret key: "_qs + arguments.at(0));
    if (!readFile(arguments.at(1), program))
        return failure(u"cannot read "_qs + arguments.at(1));
    if (!writeFile(arguments.at(1) + u".sig"_qs, TUpdateSignature::Sign(program, secretKey)))
        return failure(u"cannot write "_qs + arguments.at(1) + u".sig"_qs);
    return 0;
}

// Both archive entries come from the same program bytes read once, so the packed signature always
// matches the packed program.
int packArchive(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return failure(u"usage: signupdate pack <secret-key-file> <program> <archive.zip>"_qs);
    QByteArray secretKey;
    QByteArray program;
    if (!readSecretKey(arguments.at(0), secretKey))
        return failure(u"not a secret key: "_qs + arguments.at(0));
    if (!readFile(arguments.at(1), program))
        return failure(u"cannot read "_qs + arguments.at(1));
    // Entry names derive from the archive's bare file name, not its path: "out/q.zip" and "q.zip"
    // yield the same names.
    const QString archiveName = QFileInfo(arguments.at(2)).fileName();
    const QList<TUpdateArchive::TEntry> entries = {
        {TSelfUpdater::ProgramEntryName(archiveName), program},
        {TSelfUpdater::SignatureEntryName(archiveName), TUpdateSignature::Sign(program, secretKey)},
    };
    if (!TUpdateArchive::Write(arguments.at(2), entries))
        return failure(u"cannot write "_qs + arguments.at(2));
    return 0;
}

// Unlike the other commands, the public key is the Base64 text itself on the command line, and it
// is checked before any file is read.
int verifyProgram(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return failure(u"usage: signupdate verify <public-key> <program> <signature-file>"_qs);
    const QByteArray publicKey = TUpdateSignature::KeyFromText(arguments.at(0), TUpdateSignature::PublicKeyBytes);
    QByteArray program;
    QByteArray signature;
    if (publicKey.isEmpty())
        return failure(u"not a public key: "_qs + arguments.at(0));
    if (!readFile(arguments.at(1), program) || !readFile(arguments.at(2), signature))
        return failure(u"cannot read the program or its signature"_qs);
    if (!TUpdateSignature::Verify(program, signature, publicKey))
        return failure(u"the signature does not verify"_qs);
    print(stdout, u"good signature"_qs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Drops the program's own name; the command is then taken off the front, so each handler sees
    // only its own arguments and counts them exactly.
    QStringList arguments = application.arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == u"keygen"_qs)
        return makeKeyPair(arguments);
    if (command == u"sign"_qs)
        return signProgram(arguments);
    if (command == u"pack"_qs)
        return packArchive(arguments);
    if (command == u"verify"_qs)
        return verifyProgram(arguments);
    // No arguments leave the command empty, which lands here with the unknown commands and exits
    // with status 1.
    return failure(u"usage: signupdate keygen|sign|pack|verify …"_qs);
}
