// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/model/accountregistry.h"
#include "core/model/parsedaccount.h"
#include "core/model/parsedtransaction.h"
#include "core/model/securityregistry.h"
#include "core/output/parsedtransactionview.h"
#include "core/output/qifparser.h"
#include "core/recognition/datehelper.h"
#include "support/qtprinters.h"

// Accounts and transactions for output tests; everything is destroyed after each test and the
// writer's and the view's process-wide state is restored.
class OutputFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        FTransactions.clear();
        TAccountRegistry::Reset();
        TSecurityRegistry::Reset();
        TQIFParser::Reset();
        TParsedTransactionView::Reset();
    }

    // A statement date as the import makes it: the day at 13:00.
    static double Day(int year, int month, int day) { return TDateHelper::EncodeDate(year, month, day) + 13.0 / 24; }

    static TParsedAccount *NewAccount(const QString &name, const QString &rawType, int orderId = 0)
    {
        TParsedAccount *account = TParsedAccount::Create();
        account->SetAccountName(name);
        account->SetAccountRawType(rawType);
        account->SetOrderID(orderId);
        return account;
    }

    // A transaction of the account (none for nullptr), dated 15 March 2019 unless changed.
    TParsedTransaction &NewTransaction(TParsedAccount *account, double amount = 0, const QString &payee = QString())
    {
        FTransactions.push_back(TParsedTransaction::Create(account));
        TParsedTransaction &T = *FTransactions.back();
        T.SetRow(int(FTransactions.size()));
        T.SetDate(Day(2019, 3, 15));
        T.SetAmount(amount);
        if (!payee.isEmpty())
            T.SetPayee(payee);
        return T;
    }

    static void AddSplit(TParsedTransaction &T, double amount, const QString &category, const QString &memo = QString())
    {
        TParsedTransactionPtr part = TParsedTransaction::Create();
        part->SetAmount(amount);
        part->SetMappedCategory(category);
        if (!memo.isEmpty())
            part->SetMemo(memo);
        ASSERT_GE(T.AddSplitTransaction(std::move(part)), 0);
    }

    QList<TParsedTransaction *> All() const
    {
        QList<TParsedTransaction *> list;
        for (const TParsedTransactionPtr &T : FTransactions)
            list << T.get();
        return list;
    }

    // Expected QIF text written one line per source line, "\n" standing for CR LF.
    static QString Crlf(const char16_t *text)
    {
        QString s = QString::fromUtf16(text);
        s.replace(u"\n"_qs, u"\r\n"_qs);
        return s;
    }

    std::vector<TParsedTransactionPtr> FTransactions;
};
