// Fixed number formats, and dates in the locale's order.
#include "common/LocaleStore.h"

#include "CommonFixture.h"

namespace brelune::test {
namespace {

const QString nbsp = QString(QChar(0x00A0));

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

TEST(LocaleStore, DatePatternFollowsTheLocaleOrder) {
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::French, QLocale::France)), "dd/MM/yyyy");
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::English, QLocale::UnitedStates)), "MM/dd/yyyy");
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::German, QLocale::Germany)), "dd.MM.yyyy");
  EXPECT_EQ(ShortDateFormatOf(QLocale(QLocale::Japanese, QLocale::Japan)), "yyyy/MM/dd");
  EXPECT_EQ(ShortDateFormatOf(QLocale::c()), "dd/MM/yyyy");
  EXPECT_EQ(ShortDateFormat(), ShortDateFormatOf(QLocale::system()));
  EXPECT_EQ(LongTimeFormat(), "HH:mm:ss");
}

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

TEST(LocaleStore, VariantTexts) {
  EXPECT_EQ(VariantToText(2.5), "2.5");
  EXPECT_EQ(VariantToText(7), "7");
  EXPECT_EQ(VariantToText(QVariant()), "");
  EXPECT_EQ(VariantToText(QStringList{"a", "b"}), "a, b");
}

}  // namespace
}  // namespace brelune::test
