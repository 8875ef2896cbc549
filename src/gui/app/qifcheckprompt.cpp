// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/qifcheckprompt.h"

#include <algorithm>

#include <QMessageBox>
#include <QScreen>

#include "core/app/productidentity.h"
#include "core/app/qifsavecheck.h"
#include "core/i18n/windowtexts.h"
#include "gui/app/cursorguard.h"
#include "gui/app/dialogrunner.h"

namespace
{

// How many findings the warning lists; the rest are counted.
constexpr size_t shownFindings = 8;

QString findingsText(const std::vector<TQIFFinding> &findings, const TTranslationTexts &texts)
{
    using K = TQIFCheckPromptKey;
    QString text = findings.size() == 1
                       ? texts.Text(K::HeaderOne)
                       : FillPlaceholders(texts.Text(K::HeaderMany), {QString::number(findings.size())});
    text += u"\n\n"_qs;
    for (size_t i = 0; i < findings.size() && i < shownFindings; ++i)
        text += findings[i].Text(&texts) + u'\n';
    if (findings.size() > shownFindings)
        text += FillPlaceholders(texts.Text(K::MoreFindings), {QString::number(findings.size() - shownFindings)}) + u'\n';
    return text + u'\n' + texts.Text(K::SaveAnyway);
}

// A message box wraps its text at about 500 pixels, which breaks most findings in two: the
// text's label gets the width of its longest line where the screen has room.
void widenForFindings(QMessageBox &box)
{
    int width = 0;
    const QFontMetrics metrics = box.fontMetrics();
    for (const QString &line : box.text().split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line) + metrics.averageCharWidth());
    if (const QScreen *screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 6 / 10);
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(width));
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
    QMessageBox box(QMessageBox::Warning, ProductIdentity::ProductName(), QString(),
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("QIFCheckPrompt"));
    // Payees and memos are shown as they are, even when they look like markup.
    box.setTextFormat(Qt::PlainText);
    TWindowTexts texts(u"TQIFCheckPrompt", [&box, &findings, &texts] { box.setText(findingsText(findings, texts.Texts())); });
    texts.Register();
    widenForFindings(box);
    box.setDefaultButton(QMessageBox::Save);
    return TDialogRunner::Exec(box) != QMessageBox::Cancel;
}
