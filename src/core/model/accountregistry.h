// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <memory>
#include <vector>

#include <QString>

class TParsedAccount;

// The process-wide list of every account in creation order. It owns the accounts: they enter
// it when created (TParsedAccount::Create) and are destroyed, last to first, only by Reset and
// at program end. Callers keep plain pointers and never free an account.
class TAccountRegistry
{
public:
    TAccountRegistry() = delete;

    // In creation order.
    static const std::vector<TParsedAccount *> &Accounts();
    static qsizetype Count();
    // The first account, in creation order, whose AccountLabel equals aLabel exactly (letter
    // case counts); null when there is none. A linear walk.
    static TParsedAccount *FindByLabel(const QString &aLabel);
    // Destroys every account, last to first, with the transactions still attached to them.
    // For tests, and for program end; account numbering starts again at 10000001.
    static void Reset();

private:
    friend class TParsedAccount;
    static TParsedAccount *Add(std::unique_ptr<TParsedAccount> account);
};
