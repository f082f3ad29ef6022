// Fixed number formats, and dates in the locale's order.
#include "common/IniSettings.h"
#include "common/LocaleStore.h"

#include "CommonFixture.h"

namespace brelune::test {
namespace {

// The non-breaking space is the thousands separator that the formatters write and that ParseFloat
// accepts.
const QString nbsp = QString(QChar(0x00A0));

// Numbers always use "." for decimals and a non-breaking space between groups of three, whatever
// the locale. FormatFloat drops a fractional part of zero, so 12 gives "12". -0.001 rounded to two
// places prints "0.00", with no minus sign. ParseFloat trims the text and skips the separators,
// but it rejects a decimal comma, words and the empty text.
TEST(LocaleStore, NumbersIgnoreTheLocale) {
  EXPECT_EQ(FormatFloat(1.5), "1.5");
  EXPECT_EQ(FormatFloat(12), "12");
  EXPECT_EQ(FormatNumber(1234567.891, 2), "1" + nbsp + "234" + nbsp + "567.89");
  EXPECT_EQ(FormatNumber(999, 0), "999");
  EXPECT_EQ(FormatNumber(-0.001, 2), "0.00");
  EXPECT_EQ(FormatCurrency(-1234.5), "-1" + nbsp + "234.50 €");
  EXPECT_EQ(ParseFloat("1.5"), 1.5);
  EXPECT_EQ(ParseFloat(" 1" + nbsp + "234.5 "), 1234.5);
  EXPECT_FALSE(ParseFloat("1,5").has_value());
  EXPECT_FALSE(ParseFloat("abc").has_value());
  EXPECT_FALSE(ParseFloat("").has_value());
}

// The pattern keeps the locale's order and separator but always uses two-digit day and month and a
// four-digit year. The C locale gives day first with "/", and the time pattern is a fixed 24-hour
// one.
TEST(LocaleStore, DatePatternFollowsTheLocaleOrder) {
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::French, QLocale::France)), "dd/MM/yyyy");
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::English, QLocale::UnitedStates)), "MM/dd/yyyy");
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::German, QLocale::Germany)), "dd.MM.yyyy");
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::Japanese, QLocale::Japan)), "yyyy/MM/dd");
  EXPECT_EQ(ShortDateFormatOf(QLocale::c()), "dd/MM/yyyy");
  EXPECT_EQ(ShortDateFormat(), ShortDateFormatOf(QLocale::system()));
  EXPECT_EQ(LongTimeFormat(), "HH:mm:ss");
}

// A date-time is printed as the date, a space, then HH:mm:ss. At midnight only the date is
// printed, and 00:00:00.400 also prints as the date alone. Date-only text parses back as midnight,
// and an invalid QDateTime prints as "".
TEST(LocaleStore, DateTimesRoundTrip) {
  const QString pattern = ShortDateFormat();
  const QDateTime backup(QDate(2026, 12, 10), QTime(14, 52, 47));
  const QString text = FormatDateTime(backup);
  EXPECT_EQ(text, backup.date().toString(pattern) + " 14:52:47");
  EXPECT_EQ(ParseDateTime(text), backup);

  const QDateTime duration(QDate(1899, 12, 30), QTime(0, 3, 25));
  EXPECT_EQ(ParseDateTime(FormatDateTime(duration)), duration);
  const QDateTime midnight(QDate(2026, 1, 2), QTime(0, 0));
  EXPECT_EQ(FormatDateTime(midnight), FormatDate(midnight.date()));
  EXPECT_EQ(ParseDateTime(FormatDate(midnight.date())), midnight);
  EXPECT_EQ(FormatDateTime(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0, 400))), FormatDate(midnight.date()));
  EXPECT_FALSE(ParseDateTime("not a date").has_value());
  EXPECT_FALSE(ParseDateTime("").has_value());
  EXPECT_EQ(FormatDateTime(QDateTime()), "");
}

// Doubles print in their shortest form, a list is joined with ", ", and a null variant gives "".
TEST(LocaleStore, VariantTexts) {
  EXPECT_EQ(VariantToText(2.5), "2.5");
  EXPECT_EQ(VariantToText(7), "7");
  EXPECT_EQ(VariantToText(QVariant()), "");
  EXPECT_EQ(VariantToText(QStringList{"a", "b"}), "a, b");
}

// The pattern of the first write is kept in the settings, so that a run
// under another locale (cron's C locale) reads and writes the same dates.
using StoredDatePattern = CommonTest;

// ShortDateFormat uses the stored GENERAL/DATEFORMAT value when it is a valid pattern, and the
// system locale's pattern otherwise. RememberDateFormat writes the locale pattern when the stored
// value is empty or invalid, and keeps a valid one.
TEST_F(StoredDatePattern, FirstPatternIsKeptWhateverTheLocale) {
  WriteIniString("GENERAL", "DATEFORMAT", "");
  EXPECT_EQ(ShortDateFormat(), ShortDateFormatOf(QLocale::system()));
  RememberDateFormat();
  EXPECT_EQ(ReadIniString("GENERAL", "DATEFORMAT", ""), ShortDateFormatOf(QLocale::system()));

  // A list first written under a US locale keeps its order here.
  WriteIniString("GENERAL", "DATEFORMAT", "MM/dd/yyyy");
  // With "MM/dd/yyyy" kept, 4 March 2026 prints as "03/04/2026 05:06:07", month first, and that
  // text parses back to the same moment.
  RememberDateFormat();
  EXPECT_EQ(ReadIniString("GENERAL", "DATEFORMAT", ""), "MM/dd/yyyy");
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  EXPECT_EQ(FormatDateTime(when), "03/04/2026 05:06:07");
  EXPECT_EQ(ParseDateTime("03/04/2026 05:06:07"), when);

  // A hand-edited value that is no date pattern is not used, and is replaced.
  WriteIniString("GENERAL", "DATEFORMAT", "yy");
  // "yy" is rejected as a pattern, so the locale pattern is used and RememberDateFormat overwrites
  // the stored value.
  EXPECT_EQ(ShortDateFormat(), ShortDateFormatOf(QLocale::system()));
  RememberDateFormat();
  EXPECT_EQ(ReadIniString("GENERAL", "DATEFORMAT", ""), ShortDateFormatOf(QLocale::system()));
}

}  // namespace
}  // namespace brelune::test
