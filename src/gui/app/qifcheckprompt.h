// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QList>

class QWidget;
class TConversionSession;
class TParsedTransaction;

// Before a save: what a QIF reader would stumble on in the file about to be written.
namespace QIFCheckPrompt
{
// Checks the bytes the session would save for list (CheckQIFToSave). Without findings answers
// true at once; otherwise shows them (the first few) in a warning over parent and answers
// whether the user still saves: every answer but Cancel saves. lostTextsAccepted: the user has
// already agreed to characters the code page cannot hold becoming «?»; those findings are not
// shown again.
bool ConfirmSave(QWidget *parent, const TConversionSession &session, const QList<TParsedTransaction *> &list,
                 bool lostTextsAccepted);
} // namespace QIFCheckPrompt
