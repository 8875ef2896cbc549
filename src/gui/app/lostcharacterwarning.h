// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <QDialog>
#include <QList>

#include "core/i18n/windowtexts.h"
#include "core/output/qiffile.h"

class QComboBox;
class QLabel;
class QPushButton;
class TConversionSession;
class TParsedTransaction;

// Shown before a QIF file is written when the target's code page cannot hold some characters of
// the payees, memos, categories or account names: says how many texts are affected and quotes the
// first, and lets the user switch to a UTF-8 target, write this target in UTF-8 (the output
// encoding "UTF-8"), save anyway (the characters become "?") or cancel.
class TLostCharacterWarning : public QDialog
{
    Q_OBJECT

public:
    enum class TChoice { SwitchTarget, Utf8Encoding, SaveAnyway, Cancel };

    // lost: the texts found for codePage; currentTarget: the target code chosen now.
    TLostCharacterWarning(const TQIFLostTexts &lost, int codePage, quint8 currentTarget, QWidget *parent);

    // What the user chose; Cancel until a button is pressed (and when the dialog is closed).
    TChoice Choice() const { return FChoice; }
    // The target code chosen in the box of UTF-8 targets.
    quint8 ChosenTarget() const;

    // The save path's step: finds the texts the session's target would lose in list and, when
    // there are any, asks. A chosen UTF-8 target or UTF-8 encoding is set in targetBox or
    // encodingBox (whose signals carry it into the session, and so into the settings). Answers
    // false when the user cancels, true when the file is to be written; savedAnyway (when
    // given) tells whether the user chose to write the characters as "?".
    static bool ConfirmSave(QWidget *parent, const TConversionSession &session,
                            const QList<TParsedTransaction *> &list, QComboBox &targetBox, QComboBox &encodingBox,
                            bool *savedAnyway = nullptr);

private:
    void Choose(TChoice choice);
    // Puts the texts of the current language on the message, the label and the buttons.
    void ApplyTexts();

    TWindowTexts FTexts;
    TQIFLostTexts FLost;
    int FCodePage = 0;
    quint8 FCurrentTarget = 0;
    TChoice FChoice = TChoice::Cancel;
    QLabel *laMessage = nullptr;
    QLabel *laUtf8Target = nullptr;
    QComboBox *cbUtf8Target = nullptr;
    QPushButton *btSwitchTarget = nullptr;
    QPushButton *btUtf8Encoding = nullptr;
    QPushButton *btSaveAnyway = nullptr;
    QPushButton *btCancel = nullptr;
};
