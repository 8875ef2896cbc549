// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/qifcheckprompt.h"

#include <QMessageBox>

#include "core/app/productidentity.h"
#include "core/app/qifsavecheck.h"
#include "gui/app/cursorguard.h"
#include "gui/app/dialogrunner.h"

namespace
{

// How many findings the warning lists; the rest are counted.
constexpr size_t shownFindings = 8;

QString findingsText(const std::vector<TQIFFinding> &findings)
{
    QString text = QStringLiteral("The QIF file holds %1 thing(s) a QIF reader may stumble on:\n\n").arg(findings.size());
    for (size_t i = 0; i < findings.size() && i < shownFindings; ++i)
        text += findings[i].Text() + u'\n';
    if (findings.size() > shownFindings)
        text += QStringLiteral("… and %1 more\n").arg(findings.size() - shownFindings);
    return text + u"\nSave it anyway?"_qs;
}

} // namespace

bool QIFCheckPrompt::ConfirmSave(QWidget *parent, const TConversionSession &session,
                                 const QList<TParsedTransaction *> &list, bool lostTextsAccepted)
{
    std::vector<TQIFFinding> findings;
    {
        // A statement of a million rows takes a moment to check.
        TCursorGuard hourglass;
        findings = CheckQIFToSave(session, list);
    }
    if (lostTextsAccepted)
        std::erase_if(findings, [](const TQIFFinding &f) { return f.Kind == TQIFFindingKind::LostCharacter; });
    if (findings.empty())
        return true;
    QMessageBox box(QMessageBox::Warning, ProductIdentity::ProductName(), findingsText(findings),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("QIFCheckPrompt"));
    box.setDefaultButton(QMessageBox::Save);
    return TDialogRunner::Exec(box) != QMessageBox::Cancel;
}
