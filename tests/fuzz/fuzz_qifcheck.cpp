// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
//
// The QIF reader and checker (TQIFReader, TQIFChecker): the input is a QIF file as any program may
// have written it. The reader never fails; every field it returns lies inside the document's text
// on a line of the file and inside its record; records are numbered and ordered by line, and
// RecordAt finds each of them again. The checker, lenient or for any target, returns findings
// ordered by line that name lines and records of the document and read as a sentence.
#include <algorithm>

#include "core/output/qiftargets.h"
#include "core/qifcheck/qifchecker.h"
#include "core/qifcheck/qifreader.h"
#include "fuzzsupport.h"

namespace
{
void CheckRecords(const TQIFDocument &document)
{
    const QChar *begin = document.Text.constData();
    const QChar *end = begin + document.Text.size();
    qsizetype previousLast = 0;
    for (std::size_t i = 0; i < document.Records.size(); ++i) {
        const TQIFFileRecord &record = document.Records[i];
        FUZZ_CHECK(record.Number == qsizetype(i) + 1);
        FUZZ_CHECK(record.FirstLine > previousLast);
        FUZZ_CHECK(record.FirstLine <= record.LastLine);
        FUZZ_CHECK(record.LastLine <= document.LineCount);
        previousLast = record.LastLine;
        for (const TQIFField &field : record.Fields) {
            FUZZ_CHECK(field.Line >= record.FirstLine && field.Line <= record.LastLine);
            FUZZ_CHECK(field.Value.isEmpty() || (field.Value.data() >= begin && field.Value.data() + field.Value.size() <= end));
            FUZZ_CHECK(record.Count(field.Code) >= 1);
        }
        FUZZ_CHECK(document.RecordAt(record.FirstLine) == record.Number);
        FUZZ_CHECK(document.RecordAt(record.LastLine) == record.Number);
        const auto parts = record.SplitParts();
        FUZZ_CHECK(qsizetype(parts.size()) <= record.Count(u'S') + record.Count(u'E') + record.Count(u'$'));
    }
    for (const TQIFHeader &header : document.Headers)
        FUZZ_CHECK(header.Line >= 1 && header.Line <= document.LineCount && header.Text.startsWith(u'!'));
}

void CheckFindings(const TQIFDocument &document, const std::vector<TQIFFinding> &findings)
{
    qsizetype previousLine = 0;
    for (const TQIFFinding &finding : findings) {
        FUZZ_CHECK(finding.Line >= previousLine);
        // A finding about the whole file (it is empty) stands on line 1.
        FUZZ_CHECK(finding.Line <= std::max<qsizetype>(document.LineCount, 1));
        FUZZ_CHECK(finding.Record >= 0 && finding.Record <= qsizetype(document.Records.size()));
        FUZZ_CHECK(!finding.Text().isEmpty());
        previousLine = finding.Line;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QuorvexFuzz::InitOnce();
    QByteArray bytes = QuorvexFuzz::Bytes(data, size);
    const unsigned char selector = QuorvexFuzz::TakeSelector(bytes);
    const TQIFCheckOptions options = selector % 2 == 0
        ? TQIFCheckOptions::Lenient()
        : TQIFCheckOptions::ForTarget(quint8(selector / 2 % QIFTargetList::Names.size()));

    const TQIFDocument document = TQIFReader::Read(bytes, options.CodePage);
    CheckRecords(document);
    CheckFindings(document, TQIFChecker::Check(document, options));
    return 0;
}
