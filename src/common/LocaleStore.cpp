// Fixed number formats and locale-ordered dates.
#include "common/LocaleStore.h"

#include "common/IniSettings.h"

#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace brelune {
namespace {

const QString kFallbackDateFormat = QStringLiteral("dd/MM/yyyy");

// A separator goes before each digit that has a multiple of three digits after it: "1234567" gives
// "1 234 567"; three digits or fewer get none.
QString groupThousands(const QString& digits) {
  QString grouped;
  const qsizetype count = digits.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) grouped += ThousandSeparator;
    grouped += digits[i];
  }
  return grouped;
}

// The locale's numeric short date rebuilt with padded fields: each run of d,
// M or y becomes dd, MM or yyyy; the separators stay. Anything else (month
// names, quoted text, a missing field) means the pattern is not numeric.
QString numericDatePattern(const QString& localePattern) {
  QString pattern;
  QString seen;
  for (qsizetype i = 0; i < localePattern.size();) {
    const QChar ch = localePattern[i];
    if (ch == u'd' || ch == u'M' || ch == u'y') {
      qsizetype run = 0;
      while (i + run < localePattern.size() && localePattern[i + run] == ch) ++run;
      // A field seen twice, or a day or month longer than two letters (MMM is a month name), makes
      // the pattern non-numeric; "M/d/yy" becomes "MM/dd/yyyy".
      if (seen.contains(ch) || (ch != u'y' && run > 2)) return QString();
      seen += ch;
      pattern += ch == u'd' ? QStringLiteral("dd") : ch == u'M' ? QStringLiteral("MM")
                                                                  : QStringLiteral("yyyy");
      i += run;
    } else if (ch.isLetter() || ch == u'\'') {
      return QString();
    } else {
      pattern += ch;
      ++i;
    }
  }
  // A pattern lacking the day, the month or the year, such as "MM/yy", is refused.
  return seen.size() == 3 ? pattern : QString();
}

// The same pattern with one-letter day and month, to read dates typed by hand.
QString lenientPattern(const QString& pattern) {
  QString lenient = pattern;
  // "dd/MM/yyyy" gives "d/M/yyyy", so a day and month typed with one digit, as in 5/3/2024, can be
  // read.
  return lenient.replace(QStringLiteral("dd"), QStringLiteral("d")).replace(QStringLiteral("MM"), QStringLiteral("M"));
}

}  // namespace

// Fifteen significant digits in 'g' form: 0.1 gives "0.1", and very large or very small values
// switch to exponent form.
QString FormatFloat(double Value) { return QString::number(Value, 'g', 15); }

QString FormatNumber(double Value, int Decimals) {
  // Formatting the absolute value keeps the "-" out of the digit grouping; the sign is added back
  // at the end.
  QString text = QString::number(std::fabs(Value), 'f', Decimals);
  const qsizetype dot = text.indexOf(u'.');
  const QString integral = dot >= 0 ? text.left(dot) : text;
  const QString fraction = dot >= 0 ? text.mid(dot) : QString();
  text = groupThousands(integral) + fraction;
  // A value that rounds to zero is written without a sign.
  const bool nonZero = std::any_of(text.cbegin(), text.cend(),
                                   [](QChar ch) { return ch.isDigit() && ch != u'0'; });
  // -0.004 with two decimals is "0.00", which has no non-zero digit, so it gets no "-".
  return Value < 0 && nonZero ? u'-' + text : text;
}

QString FormatCurrency(double Value) { return FormatNumber(Value, 2) + QStringLiteral(" €"); }

std::optional<double> ParseFloat(const QString& Text) {
  QString text = Text.trimmed();
  // Group separators are stripped first because the parser below refuses them: "1 234.5" becomes
  // "1234.5".
  text.remove(ThousandSeparator);
  text.remove(QChar(0x202F));  // narrow no-break space, also used to group digits
  QLocale c = QLocale::c();
  // The C locale fixes "." as the decimal point; with group separators rejected, "1,5" fails
  // instead of reading as 15.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = c.toDouble(text, &ok);
  if (!ok) return std::nullopt;
  return value;
}

namespace {

const QString kDateSection = QStringLiteral("GENERAL");
const QString kDateKey = QStringLiteral("DATEFORMAT");

// A stored pattern is used only when it is one this program writes: day,
// month and four-digit year, numeric.
bool isDatePattern(const QString& pattern) {
  // The length cap of 12 leaves room for the three fields (8 letters) plus a few separators, so a
  // pattern holding other text is refused.
  return pattern.count(QStringLiteral("dd")) == 1 && pattern.count(QStringLiteral("MM")) == 1 &&
         pattern.count(QStringLiteral("yyyy")) == 1 && pattern.size() <= 12;
}

}  // namespace

QString ShortDateFormat() {
  const QString stored = ReadIniString(kDateSection, kDateKey, QString());
  // The settings file is read at every call, so a pattern stored by another run takes effect at
  // once.
  return isDatePattern(stored) ? stored : ShortDateFormatOf(QLocale::system());
}

void RememberDateFormat() {
  // An existing valid pattern is never replaced, so files written earlier keep their date order
  // even if the locale changes.
  if (!isDatePattern(ReadIniString(kDateSection, kDateKey, QString())))
    WriteIniString(kDateSection, kDateKey, ShortDateFormatOf(QLocale::system()));
}

QString ShortDateFormatOf(const QLocale& Locale) {
  const QString pattern = numericDatePattern(Locale.dateFormat(QLocale::ShortFormat));
  // Locales whose short date uses month names or lacks a field fall back to dd/MM/yyyy.
  return pattern.isEmpty() ? kFallbackDateFormat : pattern;
}

QString LongTimeFormat() { return QStringLiteral("HH:mm:ss"); }

QString FormatDate(const QDate& Value) { return Value.toString(ShortDateFormat()); }

QString FormatDateTime(const QDateTime& Value) {
  if (!Value.isValid()) return QString();
  const QTime time = Value.time();
  QString text = FormatDate(Value.date());
  // Only the hour, minute and second are tested, so a time of 00:00:00.500 is written as the date
  // alone.
  if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
    text += u' ' + time.toString(LongTimeFormat());
  return text;
}

std::optional<QDateTime> ParseDateTime(const QString& Text) {
  const QString text = Text.trimmed();
  const QString datePattern = ShortDateFormat();
  // The strict pattern is tried before the one-letter form; for each, the date alone is tried
  // first, then with HH:mm:ss, then with H:m:s.
  for (const QString& pattern : {datePattern, lenientPattern(datePattern)}) {
    const QDate date = QDate::fromString(text, pattern);
    // A date alone becomes midnight, which matches how FormatDateTime drops a 00:00:00 time.
    if (date.isValid()) return QDateTime(date, QTime(0, 0));
    for (const QString& timePattern : {LongTimeFormat(), QStringLiteral("H:m:s")}) {
      const QDateTime dateTime = QDateTime::fromString(text, pattern + u' ' + timePattern);
      if (dateTime.isValid()) return dateTime;
    }
  }
  return std::nullopt;
}

QString VariantToText(const QVariant& Value) {
  switch (Value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FormatFloat(Value.toDouble());
    case QMetaType::QDateTime: return FormatDateTime(Value.toDateTime());
    case QMetaType::QDate: return FormatDate(Value.toDate());
    case QMetaType::QTime: return Value.toTime().toString(LongTimeFormat());
    case QMetaType::QStringList: return Value.toStringList().join(QStringLiteral(", "));
    case QMetaType::QVariantList: {
      QStringList texts;
      // Nested lists are turned into text by the same call, and their items are joined with ", ".
      for (const QVariant& item : Value.toList()) texts << VariantToText(item);
      return texts.join(QStringLiteral(", "));
    }
    default: return Value.toString();
  }
}

}  // namespace brelune
