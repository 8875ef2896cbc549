// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/accountregistry.h"

#include "core/model/parsedaccount.h"

namespace
{
struct TRegistryState
{
    std::vector<std::unique_ptr<TParsedAccount>> owned;
    std::vector<TParsedAccount *> accounts; // the same accounts, as handed out

    void Clear()
    {
        // Last to first; each account is out of the registry before its destructor runs, so a
        // notifier that looks at the registry sees it without the account.
        while (!owned.empty()) {
            std::unique_ptr<TParsedAccount> account = std::move(owned.back());
            owned.pop_back();
            accounts.pop_back();
            account.reset();
        }
    }

    ~TRegistryState() { Clear(); }
};

TRegistryState &State()
{
    static TRegistryState state;
    return state;
}
} // namespace

const std::vector<TParsedAccount *> &TAccountRegistry::Accounts()
{
    return State().accounts;
}

qsizetype TAccountRegistry::Count()
{
    return static_cast<qsizetype>(State().accounts.size());
}

TParsedAccount *TAccountRegistry::FindByLabel(const QString &aLabel)
{
    for (TParsedAccount *account : State().accounts) {
        if (account->HasAccountLabel(aLabel))
            return account;
    }
    return nullptr;
}

void TAccountRegistry::Reset()
{
    State().Clear();
}

TParsedAccount *TAccountRegistry::Add(std::unique_ptr<TParsedAccount> account)
{
    TRegistryState &state = State();
    state.accounts.push_back(account.get());
    state.owned.push_back(std::move(account));
    return state.accounts.back();
}
