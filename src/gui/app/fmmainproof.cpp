// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/fmmain.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/app/conversionsession.h"
#include "core/i18n/translationtexts.h"
#include "gui/app/reviewgridmodel.h"

namespace
{

// Which of the three forms (one, few, many) a count takes under the language file's plural rule.
int pluralForm(const QString &rule, int n)
{
    // The last digit and the last two digits drive the slavic and pl rules: for 22 they are 2 and
    // 22, giving form 1 (few); for 12 the tens value 12 falls in 12..14, giving form 2 (many) even
    // though the last digit is 2.
    const int ones = n % 10;
    const int tens = n % 100;
    // Under fr both 0 and 1 take form 0 and every larger count takes form 2; form 1 is never
    // returned here.
    if (rule == u"fr"_qs)
        return n <= 1 ? 0 : 2;
    // Under slavic, 21 gives form 0 because its last digit is 1 and 21 is not 11; 11 itself falls
    // through to form 2.
    if (rule == u"slavic"_qs) {
        if (ones == 1 && tens != 11)
            return 0;
        return ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? 1 : 2;
    }
    // Unlike slavic, pl gives form 0 only to exactly 1, so 21 gets last digit 1, which is not
    // 2..4, and takes form 2.
    if (rule == u"pl"_qs) {
        if (n == 1)
            return 0;
        return ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? 1 : 2;
    }
    // Any other rule, including an empty one, gives form 0 only for 1 and form 2 for everything
    // else.
    return n == 1 ? 0 : 2;
}

} // namespace

// The bar is created hidden and stays so until UpdateProof finds a checked proof.
QWidget *TfmMain::CreateBalanceBar(QWidget *parent)
{
    paBalance = new QWidget(parent);
    paBalance->setObjectName(QStringLiteral("paBalance"));
    auto *layout = new QHBoxLayout(paBalance);
    layout->setContentsMargins(0, 0, 0, 0);
    laBalance = new QLabel(paBalance);
    laBalance->setObjectName(QStringLiteral("laBalance"));
    btNextBreak = new QPushButton(paBalance);
    btNextBreak->setObjectName(QStringLiteral("btNextBreak"));
    connect(btNextBreak, &QPushButton::clicked, this, [this] { ShowNextBreak(); });
    layout->addWidget(laBalance);
    layout->addWidget(btNextBreak);
    layout->addStretch(1);
    paBalance->setVisible(false);
    return paBalance;
}

void TfmMain::UpdateProof()
{
    using K = TMainKey;
    const TBalanceProof &proof = FSession->BalanceProof();
    const QList<TParsedTransaction *> breaks = proof.BreakingTransactions();
    FGridModel->SetMarkedRows(QSet<const TParsedTransaction *>(breaks.cbegin(), breaks.cend()));
    // The notes are shown only while the session holds at least one export mark; a row without a
    // mark gets an empty note.
    FGridModel->SetNotes(
        [this](const TParsedTransaction *t) {
            const TExportMark *mark = FSession->ExportMark(t);
            if (!mark)
                return QString();
            QString text = FTexts.Text(K::ExportedMark);
            // The first %s takes the export's local date in short format, and every %s left after
            // that takes the file's bare name, so "%s to %s" reads as date, then file.
            if (const qsizetype at = text.indexOf(u"%s"_qs); at >= 0)
                text.replace(at, 2, QLocale().toString(mark->When.toLocalTime().date(), QLocale::ShortFormat));
            return text.replace(u"%s"_qs, QFileInfo(mark->File).fileName());
        },
        FSession->ExportedCount() > 0);
    // Resetting the counter makes the next press of the button start again at the first breaking
    // transaction of the new proof.
    FNextBreak = 0;
    paBalance->setVisible(proof.Checked());
    btNextBreak->setVisible(!breaks.isEmpty());
    if (!proof.Checked())
        return;
    const QString rule = FTexts.Text(K::PluralRule);
    QString text;
    if (breaks.isEmpty()) {
        static constexpr K agree[] = {K::BalanceAgreeOne, K::BalanceAgreeFew, K::BalanceAgreeMany};
        // The agree text picks its plural form by the number of rows and fills in the agreeing
        // count, then the rows; the break text picks its form by the number of breaks.
        text = FillPlaceholders(FTexts.Text(agree[pluralForm(rule, proof.Rows())]),
                                {QString::number(proof.Agree()), QString::number(proof.Rows())});
    } else {
        static constexpr K broken[] = {K::BalanceBreakOne, K::BalanceBreakFew, K::BalanceBreakMany};
        text = FillPlaceholders(FTexts.Text(broken[pluralForm(rule, proof.Breaks())]), {QString::number(proof.Breaks())});
    }
    if (!proof.FlipNotes().isEmpty())
        text += u"  "_qs + FTexts.Text(K::BalanceSignsFlipped);
    laBalance->setText(text);
    laBalance->setStyleSheet(breaks.isEmpty() ? u"color: #1b7f2a; font-weight: bold;"_qs
                                              : u"color: #c01818; font-weight: bold;"_qs);
}

void TfmMain::ShowNextBreak()
{
    const QList<TParsedTransaction *> breaks = FSession->BalanceProof().BreakingTransactions();
    if (breaks.isEmpty())
        return;
    // The counter wraps with the modulo, so with 3 breaks successive presses visit 0, 1, 2, 0. It
    // also advances when the target is not found among the grid's rows, and then nothing is
    // selected.
    const TParsedTransaction *target = breaks[FNextBreak % breaks.size()];
    ++FNextBreak;
    for (int row = 0; row < FGridModel->rowCount(); ++row) {
        if (FGridModel->Transaction(row) == target) {
            lvImport->selectRow(row);
            lvImport->scrollTo(FGridModel->index(row, 0), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void TfmMain::RebuildForgetHistoryMenu()
{
    using K = TMainKey;
    // Clearing first means each rebuild drops the actions made for accounts listed before.
    mnForgetHistory->clear();
    const auto forget = [this](const std::optional<QString> &account) {
        // The review is refreshed only when the session reports that something was forgotten.
        if (FSession->ForgetExportHistory(account))
            ReviewChanged();
    };
    mnForgetHistory->addAction(FTexts.Text(K::ForgetAllAccounts), this, [forget] { forget(std::nullopt); });
    const QStringList accounts = FSession->ExportHistoryAccounts();
    if (!accounts.isEmpty())
        mnForgetHistory->addSeparator();
    for (const QString &account : accounts) {
        // An account with an empty name gets a readable label but still passes the empty string,
        // which differs from the nullopt sent by the entry for all accounts.
        const QString shown = account.isEmpty() ? FTexts.Text(K::ForgetNoAccountName) : account;
        mnForgetHistory->addAction(shown, this, [forget, account] { forget(account); });
    }
}
