// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <memory>

// Fields that almost every transaction leaves at their defaults, kept in a record of their own
// that is made by the first write of another value: until then they cost one null pointer, and
// reads see a shared record holding the defaults.
template <typename TRecord>
class TSideRecord
{
public:
    const TRecord &Get() const
    {
        static const TRecord defaults;
        return FRecord ? *FRecord : defaults;
    }

    // Stores value in field. While no record was made, a default value (isDefault) is not
    // stored, since reads already see it.
    template <typename TValue>
    void Set(TValue TRecord::*field, const TValue &value, bool isDefault)
    {
        if (!FRecord) {
            if (isDefault)
                return;
            FRecord = std::make_unique<TRecord>();
        }
        (*FRecord).*field = value;
    }

private:
    std::unique_ptr<TRecord> FRecord;
};
