// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/model/securityregistry.h"

namespace
{
// Each entry pairs the key that Find matches with the security it owns. The unique_ptr keeps every
// security at a fixed address when the vector grows, so pointers from At, Find and Add stay valid
// until Reset.
struct TEntry
{
    QString key;
    std::unique_ptr<TSecurity> security;
};

// A function-local static, built on the first call and shared by every caller.
std::vector<TEntry> &Entries()
{
    static std::vector<TEntry> entries;
    return entries;
}
} // namespace

qsizetype TSecurityRegistry::Count()
{
    return static_cast<qsizetype>(Entries().size());
}

TSecurity *TSecurityRegistry::At(qsizetype i)
{
    // at throws std::out_of_range for an i outside 0 to Count() - 1.
    return Entries().at(static_cast<size_t>(i)).security.get();
}

TSecurity *TSecurityRegistry::Find(const QString &key)
{
    for (const TEntry &entry : Entries()) {
        // This is a linear scan, and the first matching entry wins, so a second Add under an equal
        // key is never found.
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return entry.security.get();
    }
    return nullptr;
}

TSecurity *TSecurityRegistry::Add(const QString &key)
{
    std::vector<TEntry> &entries = Entries();
    auto security = std::make_unique<TSecurity>();
    // The ID comes from the size before the push, so the first security gets "1" and the third
    // gets "3".
    security->ID = QString::number(entries.size() + 1);
    security->TypeID = u"INTERNAL"_qs;
    entries.push_back({key, std::move(security)});
    return entries.back().security.get();
}

void TSecurityRegistry::Reset()
{
    // Every pointer returned so far dangles after this.
    Entries().clear();
}
