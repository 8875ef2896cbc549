// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/platform/localeinfo.h"

namespace QuorvexFuzz
{
namespace
{
// Shared by every input one process runs: the Qt application, the temporary folder and two
// prepared locales.
struct TProcessState
{
    // QCoreApplication keeps argc and argv, so they must live as long as the application object
    // and are held here rather than on a stack.
    int argc = 1;
    char name[16] = "quorvex-fuzz";
    char *argv[2] = {name, nullptr};
    // Never destroyed: Qt's own globals may be gone when the exit handlers run.
    QCoreApplication *app = nullptr;
    QString folder;
    TLocaleInfo english;
    TLocaleInfo german;
};

TProcessState &State()
{
    static TProcessState state;
    return state;
}

// Without Qt, which may already be torn down at exit.
void RemoveTemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(State().folder.toStdString(), ignored);
}
} // namespace

void InitOnce()
{
    TProcessState &state = State();
    // Only the first call sets anything up; later ones return at once.
    if (state.app)
        return;
    state.app = new QCoreApplication(state.argc, state.argv);
    // Test mode points the standard locations at test folders, away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder(QDir::tempPath() + u"/quorvex-fuzz-XXXXXX"_qs);
    if (!folder.isValid())
        Fail("temporary folder", __FILE__, __LINE__);
    // The QTemporaryDir object ends with this function; the folder is removed by the exit handler
    // instead.
    folder.setAutoRemove(false);
    state.folder = folder.path();
    std::atexit(RemoveTemporaryFolder);
    // Both locales are built once; English stays in force until UseLocaleFor picks another.
    state.english = TLocaleInfo::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    state.german = TLocaleInfo::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    SetLocaleInfo(state.english);
}

void Fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "fuzz contract broken: %s (%s:%d)\n", condition, file, line);
    std::fflush(stderr);
    // Aborting makes the fuzzer record a crash and stops a replay with a failure.
    std::abort();
}

QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString Text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

unsigned char TakeSelector(QByteArray &bytes)
{
    // An empty input gives selector 0; otherwise "\x05abc" gives 5 and leaves "abc".
    if (bytes.isEmpty())
        return 0;
    const auto selector = static_cast<unsigned char>(bytes.front());
    bytes.remove(0, 1);
    return selector;
}

QString TempPath(const QString &name)
{
    return State().folder + u'/' + name;
}

QString WriteTempFile(const QString &name, const QByteArray &bytes)
{
    const QString path = TempPath(name);
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("writing the temporary input file", __FILE__, __LINE__);
    return path;
}

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool HasUntrimmedEnd(QStringView text)
{
    // Any character up to U+0020 at either end counts, as the reader trims.
    return !text.isEmpty() && (text.front() <= u' ' || text.back() <= u' ');
}

void UseLocaleFor(unsigned char selector)
{
    // Even selectors use English, odd ones German.
    SetLocaleInfo(selector % 2 == 0 ? State().english : State().german);
}
} // namespace QuorvexFuzz
