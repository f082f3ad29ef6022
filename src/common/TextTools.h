// Message templates with "§0".."§9" placeholders, and small text helpers.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brelune {

// Fills "§i" with element i of Args when Args is a list (QVariantList or
// QStringList), or "§0" with Args itself otherwise (an empty value leaves it);
// then removes every placeholder "§0".."§50" still left. Numbers and dates are
// written with the program's formats (LocaleStore).
QString FormatMsg(const QString& Template, const QVariant& Args);
// Every occurrence of OldPattern replaced, left to right, without rescanning.
QString ReplaceText(const QString& S, const QString& OldPattern, const QString& NewPattern,
                    bool CaseSensitive);
// The pieces between separators ("a;;b" → a, "", b). Trailing separators are
// dropped unless KeepEmptyLast, which keeps one empty last piece.
void SplitText(const QString& Text, QChar Separator, QStringList& List, bool KeepEmptyLast);
// The items joined with one separator between them.
QString JoinText(const QStringList& List, QChar Separator);
// S cut to Width, or preceded by PadChar (a null PadChar is a blank) up to Width.
QString PadLeft(const QString& S, QChar PadChar, int Width);
// PadLeft of the value's text with "0": ZeroPad(7, 5) = "00007".
QString ZeroPad(const QVariant& Value, int Width);
// S without every character that occurs in Chars.
QString RemoveChars(const QString& S, const QString& Chars);
// Equality, ignoring case unless CaseSensitive.
bool SameName(const QString& A, const QString& B, bool CaseSensitive);
// 0 when Total is 0; else the integer part of min(Part, Total) * 100 / Total.
int PercentOf(qint64 Part, qint64 Total);
// Whole seconds from Earlier to Later, truncated toward zero.
qint64 ElapsedSeconds(const QDateTime& Earlier, const QDateTime& Later);

}  // namespace brelune
