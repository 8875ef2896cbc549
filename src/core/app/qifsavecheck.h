// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <vector>

#include <QList>

#include "core/qifcheck/qiffinding.h"

class TConversionSession;
class TParsedTransaction;

// The checker's findings on the bytes TConversionSession::SaveQIFFile would write for list with the
// session's options: the same target, date pattern, decimals, cleared flag and code page, checked
// against the target's date pattern (the user's pattern for the targets that take it). Sets the
// writer's output date pattern as the save does; writes nothing.
std::vector<TQIFFinding> CheckQIFToSave(const TConversionSession &session, const QList<TParsedTransaction *> &list);
