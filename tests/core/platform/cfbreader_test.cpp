// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/cfbreader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "support/qtprinters.h"

namespace
{

using Code = TWorkbookResult::Code;

// The three FAT marker values used in sector chains, and the 512-byte sector size of version 3
// files.
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 fatSectorMark = 0xFFFFFFFD;
constexpr int sectorSize = 512;

// The "BOOK" case shows these names match regardless of case.
const QStringList workbookNames = {u"Workbook"_qs, u"Book"_qs};

void put32(QByteArray &data, qsizetype at, quint32 value)
{
    qToLittleEndian(value, data.data() + at);
}

QByteArray fixtureBytes()
{
    QFile file(QStringLiteral(QUORVEX_FIXTURES_DIR "/workbooks/statement.xls"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 128-byte directory entry. The UTF-16 name fills the first 64 bytes, its byte length with
// terminator goes at 64 ("Root Entry" gives 22), and the type at 66. Both siblings are none,
// followed by the child, the start sector and the size.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    for (qsizetype i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), entry.data() + 2 * i);
    qToLittleEndian<quint16>(static_cast<quint16>(2 * name.size() + 2), entry.data() + 64);
    entry[66] = static_cast<char>(type);
    put32(entry, 68, freeSector);
    put32(entry, 72, freeSector);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

// A version 3 compound file with one stream. Streams under 4096 bytes go to the mini stream
// (64-byte sectors in the root entry's stream, chained by the mini FAT), as writers store them.
QByteArray compoundFile(const QString &name, const QByteArray &data)
{
    const bool mini = data.size() < 4096;
    const int unit = mini ? 64 : sectorSize;
    QByteArray body = data;
    // Pads to whole mini or regular sectors, then to whole 512-byte sectors. 1000 bytes become
    // 1024 (16 mini sectors, 2 sectors); 5000 become 5120 (10 sectors).
    body.append(QByteArray((unit - data.size() % unit) % unit, '\0'));
    body.append(QByteArray((sectorSize - body.size() % sectorSize) % sectorSize, '\0'));
    const quint32 bodySectors = static_cast<quint32>(body.size() / sectorSize);
    // Structures follow the body. For 1000 bytes: mini FAT in sector 2, FAT in 3, directory in 4.
    quint32 next = bodySectors;
    const quint32 miniFatSector = mini ? next++ : endOfChain;
    const quint32 fatSector = next++;
    const quint32 directorySector = next++;

    QByteArray header(sectorSize, '\0');
    header.replace(0, 8, QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    // Minor and major version (3), byte order mark, and sector shifts 9 and 6 for 512- and 64-byte
    // sectors.
    qToLittleEndian<quint16>(0x3E, header.data() + 24);
    qToLittleEndian<quint16>(3, header.data() + 26);
    qToLittleEndian<quint16>(0xFFFE, header.data() + 28);
    qToLittleEndian<quint16>(9, header.data() + 30);
    qToLittleEndian<quint16>(6, header.data() + 32);
    // One FAT sector, the directory start, the 4096-byte mini stream cutoff, the mini FAT start
    // and count. No extra FAT list follows, since the 109 header slots hold the only FAT sector.
    put32(header, 44, 1);
    put32(header, 48, directorySector);
    put32(header, 56, 4096);
    put32(header, 60, miniFatSector);
    put32(header, 64, mini ? 1 : 0);
    put32(header, 68, endOfChain);
    for (int i = 0; i < 109; ++i)
        put32(header, 76 + 4 * i, i == 0 ? fatSector : freeSector);

    // All entries start as free (0xFF bytes). The body sectors are chained in order, and that
    // chain is also the root's mini stream when the data is small.
    QByteArray fat(sectorSize, '\xFF');
    for (quint32 s = 0; s < bodySectors; ++s)
        put32(fat, 4 * s, s + 1 < bodySectors ? s + 1 : endOfChain);
    if (mini)
        put32(fat, 4 * miniFatSector, endOfChain);
    put32(fat, 4 * fatSector, fatSectorMark);
    put32(fat, 4 * directorySector, endOfChain);

    QByteArray miniFat(mini ? sectorSize : 0, '\xFF');
    // Rounded up: 1000 bytes take 16 mini sectors.
    const quint32 miniSectors = static_cast<quint32>((data.size() + 63) / 64);
    for (quint32 s = 0; mini && s < miniSectors; ++s)
        put32(miniFat, 4 * s, s + 1 < miniSectors ? s + 1 : endOfChain);

    // The root's child is entry 1, the stream. The root owns the mini stream only when one is
    // used.
    QByteArray directory = directoryEntry(u"Root Entry"_qs, 5, 1, mini ? 0 : endOfChain, mini ? miniSectors * 64 : 0)
        + directoryEntry(name, 2, freeSector, 0, static_cast<quint32>(data.size()));
    directory.append(QByteArray(sectorSize - directory.size(), '\0'));
    // Sector n lies at file offset 512 × (n + 1), so this order gives each structure the number
    // stored in the header and FAT.
    return header + body + miniFat + fat + directory;
}

} // namespace

TEST(CfbReader, ReadsRegularAndMiniStreams)
{
    QByteArray small;
    for (int i = 0; i < 1000; ++i)
        small.append(static_cast<char>(i * 7));
    // 5000 bytes are over the 4096 cutoff, so this stream uses regular sectors.
    const QByteArray large = small.repeated(5);
    struct Case
    {
        const char *name;
        QByteArray file;
        QByteArray expected;
    };
    const Case cases[] = {
        {"stream in regular sectors", compoundFile(u"Workbook"_qs, large), large},
        {"small stream in the mini stream", compoundFile(u"Workbook"_qs, small), small},
        {"older name, other case", compoundFile(u"BOOK"_qs, small), small},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCfbStream stream = ReadCfbStream(c.file, workbookNames, 1 << 20);
        ASSERT_TRUE(stream.ok()) << stream.details.toStdString();
        EXPECT_EQ(stream.data, c.expected);
    }
}

TEST(CfbReader, DamagedContainersAreReportedNotCrashed)
{
    const QByteArray original = fixtureBytes();
    // 5632 = 11 × 512: the header plus sectors 0 to 9; the offsets below depend on that layout.
    ASSERT_EQ(original.size(), 5632) << "the fixture's layout is known below";
    ASSERT_TRUE(ReadCfbStream(original, workbookNames, 1 << 20).ok());
    // The fixture: header, Workbook in sectors 0-7, FAT in sector 8, directory in sector 9.
    const qsizetype fat = 512 * 9;
    const auto tampered = [&original](qsizetype at, quint32 value) {
        QByteArray bytes = original;
        put32(bytes, at, value);
        return bytes;
    };
    struct Case
    {
        const char *name;
        QByteArray file;
        qint64 limit;
        Code code;
    };
    // FAT entry 3 lies inside the Workbook chain 0-7. The directory is at 512 × 10; its second
    // entry's size field is at +128+120, checked with a 2^40 limit so the file size, not the
    // limit, refuses it. The root's child field at +76 set to free leaves no stream to find.
    const Case cases[] = {
        {"not a compound file", QByteArrayLiteral("Date,Amount\r\n"), 1 << 20, Code::NotWorkbook},
        {"truncated inside the stream", original.left(512 * 4), 1 << 20, Code::Truncated},
        {"truncated inside the header", original.left(300), 1 << 20, Code::Truncated},
        {"chain loops back", tampered(fat + 4 * 3, 1), 1 << 20, Code::Corrupt},
        {"chain points past the FAT", tampered(fat + 4 * 3, 0x00100000), 1 << 20, Code::Corrupt},
        {"chain ends early", tampered(fat + 4 * 3, endOfChain), 1 << 20, Code::Corrupt},
        {"free sector inside a chain", tampered(fat + 4 * 3, freeSector), 1 << 20, Code::Corrupt},
        {"FAT sector out of range", tampered(76, 4000), 1 << 20, Code::Corrupt},
        {"FAT count larger than the file", tampered(44, 0x7FFFFFFF), 1 << 20, Code::Corrupt},
        {"directory sector out of range", tampered(48, 77777), 1 << 20, Code::Corrupt},
        {"stream larger than the file", tampered(512 * 10 + 128 + 120, 0x7FFFFFFF), 1LL << 40, Code::Corrupt},
        {"stream over the limit", original, 1024, Code::TooLarge},
        {"stream missing", tampered(512 * 10 + 76, freeSector), 1 << 20, Code::NotWorkbook},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TCfbStream stream = ReadCfbStream(c.file, workbookNames, c.limit);
        EXPECT_EQ(stream.code, c.code) << stream.details.toStdString();
        // Every failure carries a message and no partial data.
        EXPECT_FALSE(stream.details.isEmpty());
        EXPECT_TRUE(stream.data.isEmpty());
    }
}
