// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "gui/app/mnemonics.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{
using namespace Qt::Literals::StringLiterals;

TEST(MnemonicsTest, EveryTextGetsAFreeLetterOfItsOwn)
{
    // The second "F…" takes its next free letter; letters are compared without case.
    EXPECT_EQ(Mnemonics::Assigned({u"File"_s, u"Format"_s, u"Edit"_s, u"Help"_s}),
              (QStringList{u"&File"_s, u"F&ormat"_s, u"&Edit"_s, u"&Help"_s}));
    // Other scripts work the same; a literal "&" is doubled so it shows as itself.
    EXPECT_EQ(Mnemonics::Assigned({u"Файл"_s, u"Фильтр"_s, u"Payee & Category"_s}),
              (QStringList{u"&Файл"_s, u"Ф&ильтр"_s, u"&Payee && Category"_s}));
    // No free letter left: the text is shown without a mnemonic.
    EXPECT_EQ(Mnemonics::Assigned({u"ab"_s, u"ba"_s, u"ab"_s}), (QStringList{u"&ab"_s, u"&ba"_s, u"ab"_s}));
    EXPECT_EQ(Mnemonics::Assigned({u"..."_s}), QStringList{u"..."_s});
}
} // namespace
