// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quorvex developers
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The user's choices that a conversion reads, as the main window's controls hold them: the
// input options, the output options, the mapping rule lists and the remembered paths. A plain
// value record; RestoreSessionOptions fills it from the settings and SaveSessionOptions writes it
// back, both through the settings key table.
struct TSessionOptions
{
    // "Charges/Withdrawals": how a statement writes money going out.
    enum class TCharges { Negative = 0, Positive = 1 };

    // --- input ---------------------------------------------------------------------------
    QString InputDateFormat = QStringLiteral("M/D/Y"); // an entry of InputDateFormats()
    // Whether the user chose the input date order (it was stored, or changed in the window);
    // until then it follows the locale and is not written back.
    bool InputDateFormatChosen = false;
    int Year = 0;                                      // "Set year if missing"; 0 until restored
    bool NoBodyDetection = false;                      // "Parse as is"
    QChar FieldSeparator;                              // "Field separator": null for automatic
    int TableStartLine = 0;                            // 1-based line the table starts on; 0: found
    TCharges Charges = TCharges::Negative;
    QString InputEncoding = QStringLiteral("[auto]");  // an entry of InputEncodings()
    bool SwitchPayeeMemo = false;
    bool PayeeMemoDuplicate = true;                    // "Duplicate Name as Memo when missing"

    // --- output --------------------------------------------------------------------------
    QStringList DateFormatList;                        // entries of the output dates box
    QString DateFormat = QStringLiteral("MM/DD'YYYY"); // output dates text
    int TargetIndex = 0;                               // position in QIFTargets()
    bool MarkAllCleared = true;
    // "UTF-8" writes any target in UTF-8; the other entries leave the target's encoding.
    QString QIFOutputEncoding = QStringLiteral("Western");
    int AmountDecimals = 2;                            // 0 to 6
    int ShareDecimals = 6;                             // 0 to 10
    bool DecimalComma = false;                         // "Comma" rather than "Dot"
    bool OpenAfterSave = false;
    QString ShowDates = QStringLiteral("MM/DD/YYYY");  // an entry of ShowDatesEntries()

    // --- mapping rules (name=value lines) ------------------------------------------------
    QStringList PayeeMapping;
    QStringList PayeeCategoryMapping;
    QStringList CategoryMapping;

    // --- remembered by the window --------------------------------------------------------
    QString LoadPath;                                  // "loadpath" as read; the file box at close
    QString SavePath;
    // Heights and placement only the window knows; written at close when set.
    std::optional<int> PayeeMappingHeight;
    std::optional<int> CategoryMappingHeight;
    struct TPlacement
    {
        int Top = 0, Left = 0, Width = 0, Height = 0;
    };
    std::optional<TPlacement> Placement;

    bool ChargesPositive() const { return Charges == TCharges::Positive; }

    // The entries of the choice boxes, exactly as shown.
    static const QStringList &InputDateFormats();  // "M/D/Y", "D/M/Y", "Y/M/D"
    // The input date order of the locale's short date pattern: "D/M/Y" when it puts the day
    // first, otherwise "M/D/Y" (year-first dates prove their order themselves).
    static QString LocaleInputDateFormat();
    static const QStringList &InputEncodings();    // "[auto]", "Western (ANSI)", "UTF8", …
    static const QStringList &QIFOutputEncodings(); // "Western", "Japanese", "Hebrew", "UTF-8"
    static const QStringList &ShowDatesEntries();  // "MM/DD/YYYY", "DD/MM/YYYY", …
    static const QStringList &DesignedDateFormatList(); // "MM/DD'YYYY", "MM/DD/YYYY", …
};

// Reads every choice from the bound settings, with the defaults and the fall-backs of the main
// window's creation: an input date order, output encoding, input encoding or "Show Dates" entry
// that is not in its list selects the first entry (the input encoding "[auto]"); a target name
// not in the target list selects the first target; decimals are held to their box's range.
// Year is the current year. Mapping rule lists are read; "loadpath" and "savepath" are kept only
// when they name an existing file.
void RestoreSessionOptions(TSessionOptions &options);

// Writes every choice as a closing window does: "loadpath"/"savepath" only when not empty, the
// heights and placement only when set.
void SaveSessionOptions(const TSessionOptions &options);
