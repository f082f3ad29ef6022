// The program's number and date formats. Numbers never follow the user's
// locale: "." is the decimal separator and the no-break space (U+00A0) the
// thousands separator, amounts end with " €". Dates follow the user's locale
// short date (QLocale::system()), as first stored in the settings: its
// day/month/year order and separator,
// always a two-digit day and month and a four-digit year; the time is
// HH:mm:ss. A locale whose short date is not numeric (C) gives dd/MM/yyyy.
// Text files are written and read with the same pair (FormatDateTime,
// ParseDateTime).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace brelune {

inline constexpr QChar DecimalSeparator = u'.';
inline constexpr QChar ThousandSeparator = u'\u00A0';

// Shortest exact text of a number, "." decimal, no thousands separator: 1.5, 12.
QString FormatFloat(double Value);
// Fixed decimals with thousands separators: FormatNumber(1234.5, 2) = "1 234.50".
QString FormatNumber(double Value, int Decimals);
// An amount: "1 234.50 €", "-1 234.50 €".
QString FormatCurrency(double Value);
// Reads a number written with "." (thousands separators, blanks around allowed);
// nullopt when the text is not a number. "1,5" is not a number.
std::optional<double> ParseFloat(const QString& Text);

// The date pattern (a QDate format such as "dd/MM/yyyy") the program's files
// use: the one stored in the settings ("GENERAL"/"DATEFORMAT"), else that of
// QLocale::system(); read at each call. A run from cron under another locale
// thus reads and writes the dates as the window does.
QString ShortDateFormat();
// Stores the locale's pattern in the settings unless one is stored already:
// called before the first write of a file with dates.
void RememberDateFormat();
// The same for a given locale: fr_FR gives dd/MM/yyyy, en_US MM/dd/yyyy,
// de_DE dd.MM.yyyy, C dd/MM/yyyy.
QString ShortDateFormatOf(const QLocale& Locale);
// "HH:mm:ss".
QString LongTimeFormat();
QString FormatDate(const QDate& Value);
// The date, then " " and the time unless the time is 00:00:00 exactly.
QString FormatDateTime(const QDateTime& Value);
// Reads what FormatDateTime writes (date alone, or date and time, local time);
// nullopt when the text is not a valid date in this order.
std::optional<QDateTime> ParseDateTime(const QString& Text);

// A value as text for messages: numbers by FormatFloat, dates by
// FormatDateTime/FormatDate, lists joined by ", ", other values by QVariant.
QString VariantToText(const QVariant& Value);

}  // namespace brelune
