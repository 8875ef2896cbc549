// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/platform/cfbreader.h"

#include <optional>
#include <vector>

#include <QtEndian>

namespace
{

using Code = TWorkbookResult::Code;

// Chain marks: endOfChain ends a sector chain and is the default start, while noStream marks a
// missing sibling or child link in the directory tree.
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 noStream = 0xFFFFFFFF;
// Every header field read below lies within these 512 bytes; sector numbering starts after one
// sector-sized header slot (see sector()).
constexpr int headerSize = 512;
constexpr int directoryEntrySize = 128;
// The header itself lists the first 109 FAT sector numbers from offset 76, which fills it exactly:
// 76 + 4 * 109 = 512.
constexpr int headerDifatEntries = 109;
constexpr quint8 streamEntry = 2;
constexpr quint8 rootEntry = 5;

// No bounds check here; callers keep `at` inside the data, for example the header is read only
// after its 512 bytes are known to be there.
quint16 u16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Carried up through open() and the chain readers; std::nullopt stands for success.
struct Failure
{
    Code code;
    QString details;
};

// One 128-byte directory record: left and right index sibling entries, child the entry's own
// subtree, start the first sector and size the stream's length in bytes.
struct DirectoryEntry
{
    QString name;
    quint8 type = 0;
    quint32 left = noStream;
    quint32 right = noStream;
    quint32 child = noStream;
    quint32 start = endOfChain;
    quint64 size = 0;
};

// The container once its header, FAT and directory are read. Every lookup checks its indexes:
// the file comes from a bank's web site, or from anywhere.
class CompoundFile
{
public:
    // Keeps a reference to file, so the caller's bytes must outlive the object; maxStreamBytes
    // caps any stream read().
    CompoundFile(const QByteArray &file, qint64 maxStreamBytes)
        : m_file(file)
        , m_maxStream(maxStreamBytes)
    {
    }

    // The order is required: the FAT needs header fields and the directory needs the FAT. stream()
    // and has() read m_entries.front(), so they may only run after open() returned no failure.
    std::optional<Failure> open()
    {
        if (auto failure = readHeader())
            return failure;
        if (auto failure = readFat())
            return failure;
        return readDirectory();
    }

    // The root-level stream named one of names, or a failure.
    TCfbStream stream(const QStringList &names)
    {
        // Names are tried in order and the first that exists is read, even if that read fails;
        // later names are then not tried.
        for (const QString &name : names) {
            if (const DirectoryEntry *entry = findAtRoot(name))
                return read(*entry);
        }
        // For names {"Workbook", "Book"} the details read "no stream named Workbook/Book".
        return {Code::NotWorkbook, QStringLiteral("no stream named ") + names.join(u'/'), {}};
    }

    // Only looks the entry up and reads nothing, so the stream limit plays no part.
    bool has(const QString &name) const { return findAtRoot(name) != nullptr; }

private:
    std::optional<Failure> readHeader()
    {
        static const QByteArray signature = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
        // The signature is checked before the size, so a short file of another kind gives
        // NotWorkbook rather than Truncated.
        if (!m_file.startsWith(signature))
            return Failure{Code::NotWorkbook, QStringLiteral("not a compound file")};
        if (m_file.size() < headerSize)
            return Failure{Code::Truncated, QStringLiteral("the file ends inside the compound file's header")};
        // Only 512- or 4096-byte sectors with 64-byte mini sectors are accepted; shift 12 gives
        // 4096 and clears m_version3.
        const quint16 sectorShift = u16(m_file, 30);
        const quint16 miniShift = u16(m_file, 32);
        if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
            return Failure{Code::Corrupt, QStringLiteral("unsupported sector size")};
        m_sectorSize = 1 << sectorShift;
        m_version3 = sectorShift == 9;
        // Header offsets: 44 FAT sector count, 48 first directory sector, 56 mini stream cutoff,
        // 60 first mini FAT sector, 68 first DIFAT sector, 72 DIFAT sector count.
        m_fatSectors = u32(m_file, 44);
        m_directoryStart = u32(m_file, 48);
        m_miniCutoff = u32(m_file, 56);
        m_miniFatStart = u32(m_file, 60);
        m_difatStart = u32(m_file, 68);
        m_difatSectors = u32(m_file, 72);
        return std::nullopt;
    }

    // Rounds up and counts the header slot; a 1000-byte file with 512-byte sectors gives 2.
    qint64 sectorCountInFile() const { return (m_file.size() + m_sectorSize - 1) / m_sectorSize; }

    // A sector the FAT may name but the file does not hold. Within what a FAT of this size can
    // address the file was cut short (an interrupted download); far beyond it, the number is junk.
    Failure pastTheEnd(quint32 index, const QString &what) const
    {
        // Each FAT sector holds sectorSize / 4 links; with 2 FAT sectors of 512 bytes, 256 sectors
        // are addressable, so a missing sector 200 is Truncated and sector 5000 Corrupt.
        const quint64 addressable = static_cast<quint64>(m_fatSectors) * static_cast<quint64>(m_sectorSize / 4);
        if (index < addressable)
            return {Code::Truncated, what + QStringLiteral(" lies past the end of the file (%1 bytes)").arg(m_file.size())};
        return {Code::Corrupt, what + QStringLiteral(" out of range")};
    }

    // The bytes of one sector; a last sector cut short by the end of the file counts as present
    // up to the file's end (writers often drop its zero tail).
    std::optional<QByteArrayView> sector(quint32 index) const
    {
        // Sector i starts at (i + 1) * sectorSize because the first slot holds the header: sector
        // 0 is at 512, or at 4096 with 4096-byte sectors. The view points into m_file.
        const qint64 offset = (static_cast<qint64>(index) + 1) * m_sectorSize;
        if (offset >= m_file.size())
            return std::nullopt;
        return QByteArrayView(m_file).sliced(offset, std::min<qint64>(m_sectorSize, m_file.size() - offset));
    }

    std::optional<Failure> readFat()
    {
        // No file of this size can hold more FAT sectors than it has sectors.
        if (m_fatSectors > sectorCountInFile() || m_difatSectors > sectorCountInFile())
            return Failure{Code::Corrupt, QStringLiteral("FAT larger than the file")};
        // First gathers the FAT's sector numbers, up to 109 from the header and the rest from the
        // DIFAT, never more than m_fatSectors.
        std::vector<quint32> fatSectors;
        for (int i = 0; i < headerDifatEntries && fatSectors.size() < m_fatSectors; ++i)
            fatSectors.push_back(u32(m_file, 76 + 4 * i));
        // The DIFAT chain lists the FAT sectors beyond the first 109; its last slot links on.
        quint32 next = m_difatStart;
        // Sized by the file's sector count, so a DIFAT link past the file is rejected and a
        // looping chain is caught.
        std::vector<bool> seen(static_cast<size_t>(sectorCountInFile()));
        for (quint32 n = 0; n < m_difatSectors && fatSectors.size() < m_fatSectors; ++n) {
            const auto bytes = next < seen.size() ? sector(next) : std::nullopt;
            // A DIFAT sector must be whole; unlike data sectors, a short last sector is refused.
            if (!bytes || bytes->size() < m_sectorSize || seen[next])
                return Failure{Code::Corrupt, QStringLiteral("broken DIFAT chain")};
            seen[next] = true;
            const QByteArray block = bytes->toByteArray();
            // A 512-byte DIFAT sector gives 127 FAT sector numbers, with the link to the next
            // DIFAT sector at offset 508.
            const int entries = m_sectorSize / 4 - 1;
            for (int i = 0; i < entries && fatSectors.size() < m_fatSectors; ++i)
                fatSectors.push_back(u32(block, 4 * i));
            next = u32(block, 4 * entries);
        }
        if (fatSectors.size() < m_fatSectors)
            return Failure{Code::Corrupt, QStringLiteral("FAT sectors missing")};
        // m_fat is all FAT sectors laid end to end: m_fat[i] is the sector after sector i.
        m_fat.reserve(fatSectors.size() * static_cast<size_t>(m_sectorSize / 4));
        for (const quint32 index : fatSectors) {
            const auto bytes = sector(index);
            if (!bytes || bytes->size() < m_sectorSize)
                return pastTheEnd(index, QStringLiteral("FAT sector %1").arg(index));
            for (qsizetype at = 0; at < m_sectorSize; at += 4)
                m_fat.push_back(qFromLittleEndian<quint32>(bytes->data() + at));
        }
        return std::nullopt;
    }

    // The sectors of a chain, checked: every link inside the table, no sector twice, the chain
    // ends with the end-of-chain mark.
    std::optional<Failure> chain(quint32 start, const std::vector<quint32> &table, std::vector<quint32> &sectors) const
    {
        sectors.clear();
        std::vector<bool> seen(table.size());
        // Each index is checked against the table before it is used as a link, and seen stops
        // loops. Any mark other than endOfChain past the table (a free sector, for one) fails as
        // out of range; a start of endOfChain gives an empty chain and no failure.
        for (quint32 at = start; at != endOfChain; at = table[at]) {
            if (at >= table.size())
                return Failure{Code::Corrupt, QStringLiteral("sector %1 out of range").arg(at)};
            if (seen[at])
                return Failure{Code::Corrupt, QStringLiteral("sector chain loops at %1").arg(at)};
            seen[at] = true;
            sectors.push_back(at);
        }
        return std::nullopt;
    }

    // Reads `size` bytes along a chain of regular sectors.
    std::optional<Failure> readChain(quint32 start, quint64 size, QByteArray &data) const
    {
        std::vector<quint32> sectors;
        if (auto failure = chain(start, m_fat, sectors))
            return failure;
        // Checked before reading: 1300 bytes in 512-byte sectors needs 3 sectors, so 2 fail. A
        // longer chain is allowed; the break skips its extra sectors.
        if (static_cast<quint64>(sectors.size()) * static_cast<quint64>(m_sectorSize) < size)
            return Failure{Code::Corrupt, QStringLiteral("stream ends before its size")};
        data.clear();
        data.reserve(static_cast<qsizetype>(size));
        for (const quint32 index : sectors) {
            if (static_cast<quint64>(data.size()) >= size)
                break;
            const auto bytes = sector(index);
            // Trims the last sector: 1300 bytes read as 512, 512 and 276, so a last sector cut
            // short by the file's end still passes if it holds the bytes wanted.
            const qint64 wanted = std::min<qint64>(m_sectorSize, static_cast<qint64>(size) - data.size());
            if (!bytes || bytes->size() < wanted)
                return pastTheEnd(index, QStringLiteral("sector %1").arg(index));
            data.append(bytes->first(wanted));
        }
        return std::nullopt;
    }

    std::optional<Failure> readDirectory()
    {
        QByteArray bytes;
        std::vector<quint32> sectors;
        // The header gives the directory no size, so its chain is walked first to learn the length
        // and then read whole.
        if (auto failure = chain(m_directoryStart, m_fat, sectors))
            return failure;
        if (auto failure = readChain(m_directoryStart, static_cast<quint64>(sectors.size()) * m_sectorSize, bytes))
            return failure;
        // A trailing partial record is ignored.
        for (qsizetype at = 0; at + directoryEntrySize <= bytes.size(); at += directoryEntrySize) {
            DirectoryEntry entry;
            // The name length counts bytes with the terminating zero.
            const int nameBytes = std::min<int>(u16(bytes, at + 64), 64);
            entry.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + at),
                                            std::max(0, nameBytes / 2 - 1));
            // Record offsets: 66 type, 68 left, 72 right, 76 child, 116 start sector, 120 size.
            entry.type = static_cast<quint8>(bytes.at(at + 66));
            entry.left = u32(bytes, at + 68);
            entry.right = u32(bytes, at + 72);
            entry.child = u32(bytes, at + 76);
            entry.start = u32(bytes, at + 116);
            // Version 3 files have only 32 bits of size; old writers leave junk in the high half.
            entry.size = m_version3 ? u32(bytes, at + 120) : qFromLittleEndian<quint64>(bytes.constData() + at + 120);
            m_entries.push_back(entry);
        }
        // Entry 0 must be the root: findAtRoot and readMini rely on front().
        if (m_entries.empty() || m_entries.front().type != rootEntry)
            return Failure{Code::Corrupt, QStringLiteral("no root entry")};
        return std::nullopt;
    }

    // Walks the tree of the root's children (left and right siblings), never an entry twice.
    const DirectoryEntry *findAtRoot(const QString &name) const
    {
        // Depth-first over sibling links only; children of storages are not followed, so only the
        // root's direct entries are found. Indexes past the table, noStream among them, are
        // skipped.
        std::vector<bool> seen(m_entries.size());
        std::vector<quint32> pending{m_entries.front().child};
        while (!pending.empty()) {
            const quint32 index = pending.back();
            pending.pop_back();
            if (index >= m_entries.size() || seen[index])
                continue;
            seen[index] = true;
            const DirectoryEntry &entry = m_entries[index];
            // The first stream whose name matches without regard to case is returned.
            if (entry.type == streamEntry && entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return &entry;
            pending.push_back(entry.left);
            pending.push_back(entry.right);
        }
        return nullptr;
    }

    TCfbStream read(const DirectoryEntry &entry) const
    {
        TCfbStream result;
        // The limit is tested first, so a size over both limits gives TooLarge; a size under the
        // limit but longer than the whole file is Corrupt.
        if (entry.size > static_cast<quint64>(m_maxStream) || entry.size > static_cast<quint64>(m_file.size())) {
            result.code = entry.size > static_cast<quint64>(m_maxStream) ? Code::TooLarge : Code::Corrupt;
            result.details = QStringLiteral("stream %1 of %2 bytes").arg(entry.name).arg(entry.size);
            return result;
        }
        // Streams smaller than the header's cutoff live in the mini stream; others are read from
        // regular sectors.
        const std::optional<Failure> failure = entry.size < m_miniCutoff ? readMini(entry, result.data)
                                                                         : readChain(entry.start, entry.size, result.data);
        if (failure) {
            result.code = failure->code;
            result.details = entry.name + QStringLiteral(": ") + failure->details;
            // Cleared so a failed read never hands back partial bytes.
            result.data.clear();
        }
        return result;
    }

    // Small streams live in 64-byte sectors of the mini stream (the root entry's own stream),
    // chained by the mini FAT.
    std::optional<Failure> readMini(const DirectoryEntry &entry, QByteArray &data) const
    {
        // Mini sector i lies at byte i * 64 of the mini stream.
        constexpr int miniSectorSize = 64;
        const DirectoryEntry &root = m_entries.front();
        QByteArray miniStream;
        // The root's size is capped by the file's length so a junk size cannot make readChain ask
        // for more bytes than the file holds.
        if (auto failure = readChain(root.start, std::min<quint64>(root.size, m_file.size()), miniStream))
            return failure;
        std::vector<quint32> sectors;
        if (auto failure = chain(m_miniFatStart, m_fat, sectors))
            return failure;
        QByteArray miniFatBytes;
        // The mini FAT is read whole, as the directory is, and its links become the table for
        // chain().
        if (auto failure = readChain(m_miniFatStart, static_cast<quint64>(sectors.size()) * m_sectorSize, miniFatBytes))
            return failure;
        std::vector<quint32> miniFat(static_cast<size_t>(miniFatBytes.size() / 4));
        for (size_t i = 0; i < miniFat.size(); ++i)
            miniFat[i] = u32(miniFatBytes, static_cast<qsizetype>(4 * i));
        // A mini FAT of one 512-byte sector holds 128 links, so start indexes 128 and above fail.
        if (auto failure = chain(entry.start, miniFat, sectors))
            return failure;
        data.clear();
        for (const quint32 index : sectors) {
            if (static_cast<quint64>(data.size()) >= entry.size)
                break;
            const qint64 offset = static_cast<qint64>(index) * miniSectorSize;
            const qint64 wanted = std::min<qint64>(miniSectorSize, static_cast<qint64>(entry.size) - data.size());
            // Index 10 with 64 bytes wanted needs the mini stream to hold at least 640 + 64 = 704
            // bytes.
            if (offset + wanted > miniStream.size())
                return Failure{Code::Corrupt, QStringLiteral("mini sector %1 out of range").arg(index)};
            data.append(miniStream.constData() + offset, wanted);
        }
        // The chain's length is not checked up front here, so a chain too short for the size is
        // caught at the end.
        if (static_cast<quint64>(data.size()) < entry.size)
            return Failure{Code::Corrupt, QStringLiteral("stream ends before its size")};
        return std::nullopt;
    }

    // Borrowed from the caller; CompoundFile never copies the file.
    const QByteArray &m_file;
    qint64 m_maxStream;
    // Defaults until readHeader overwrites them.
    int m_sectorSize = 512;
    bool m_version3 = true;
    quint32 m_fatSectors = 0;
    quint32 m_directoryStart = endOfChain;
    quint32 m_miniCutoff = 4096;
    quint32 m_miniFatStart = endOfChain;
    quint32 m_difatStart = endOfChain;
    quint32 m_difatSectors = 0;
    std::vector<quint32> m_fat;
    std::vector<DirectoryEntry> m_entries;
};

} // namespace

// A failure from open() returns its code and details with no data; otherwise the first stream
// found among names is read.
TCfbStream ReadCfbStream(const QByteArray &file, const QStringList &names, qint64 maxStreamBytes)
{
    CompoundFile container(file, maxStreamBytes);
    if (const std::optional<Failure> failure = container.open())
        return {failure->code, failure->details, {}};
    return container.stream(names);
}

// True only when the container opens and the root holds a stream of that name; the limit of 0 does
// not matter because nothing is read.
bool CfbHasStream(const QByteArray &file, const QString &name)
{
    CompoundFile container(file, 0);
    return !container.open() && container.has(name);
}
