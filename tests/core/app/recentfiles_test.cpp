// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#include "core/app/recentfiles.h"

#include <gtest/gtest.h>

#include "support/qtprinters.h"

namespace
{
using namespace Qt::Literals::StringLiterals;

QStringList Numbered(int from, int to)
{
    QStringList paths;
    for (int i = from; i <= to; ++i)
        paths.append(u"/s/%1.csv"_s.arg(i));
    return paths;
}

TEST(RecentFilesTest, NewestFirstEachOnceAtMostTen)
{
    // A file opened again moves to the front; the same file by another spelling is one entry.
    EXPECT_EQ(RecentFiles::Added({u"/s/a.csv"_s, u"/s/b.csv"_s}, {u"/s/x/../b.csv"_s}),
              (QStringList{u"/s/b.csv"_s, u"/s/a.csv"_s}));
    // Several files of one load keep their order, in front of the older ones.
    EXPECT_EQ(RecentFiles::Added({u"/s/a.csv"_s}, {u"/s/c.csv"_s, u"/s/d.csv"_s, u"/s/c.csv"_s}),
              (QStringList{u"/s/c.csv"_s, u"/s/d.csv"_s, u"/s/a.csv"_s}));
    // The oldest fall off the end.
    EXPECT_EQ(RecentFiles::Added(Numbered(1, 10), {u"/s/new.csv"_s}),
              QStringList{u"/s/new.csv"_s} + Numbered(1, 9));
    EXPECT_EQ(RecentFiles::Added(Numbered(1, 3), Numbered(4, 20)), Numbered(4, 13));
    // Blank names are no files.
    EXPECT_EQ(RecentFiles::Added({}, {u" "_s, QString()}), QStringList());
}
} // namespace
