// Message templates and text helpers.
#include "common/TextTools.h"

#include "common/LocaleStore.h"

#include <algorithm>
#include <limits>

namespace brelune {
namespace {

constexpr int kLastPlaceholder = 50;

// Placeholders are "§" followed by a decimal index: "§0", "§1", and so on.
QString placeholder(int index) { return u'§' + QString::number(index); }

bool isList(const QVariant& value) {
  const int type = value.typeId();
  return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

}  // namespace

QString FormatMsg(const QString& Template, const QVariant& Args) {
  QString result = Template;
  // A list fills "§0", "§1" and onward from its items in order; any other value fills only "§0".
  if (isList(Args)) {
    const QVariantList values = Args.toList();
    for (int i = 0; i < values.size(); ++i) {
      if (result.contains(placeholder(i)))
        result = ReplaceText(result, placeholder(i), VariantToText(values[i]), false);
    }
  } else {
    const QString text = VariantToText(Args);
    // An empty text leaves "§0" in place for the cleanup below to remove.
    if (!text.isEmpty() && result.contains(placeholder(0)))
      result = ReplaceText(result, placeholder(0), text, false);
  }
  // Unfilled placeholders are removed in ascending order, one index per pass.
  for (int i = 0; i <= kLastPlaceholder && result.contains(u'§'); ++i)
    result = ReplaceText(result, placeholder(i), QString(), false);
  return result;
}

QString ReplaceText(const QString& S, const QString& OldPattern, const QString& NewPattern,
                    bool CaseSensitive) {
  // An empty pattern would match everywhere, so the text is returned unchanged.
  if (OldPattern.isEmpty()) return S;
  const Qt::CaseSensitivity sensitivity = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  QString result;
  qsizetype from = 0;
  // The search resumes in S after each match, never in the new text, so replacing "a" with "aa" in
  // "aa" gives "aaaa" and does not loop.
  for (qsizetype at = S.indexOf(OldPattern, 0, sensitivity); at >= 0;
       at = S.indexOf(OldPattern, from, sensitivity)) {
    result += QStringView(S).mid(from, at - from);
    result += NewPattern;
    from = at + OldPattern.size();
  }
  result += QStringView(S).mid(from);
  return result;
}

void SplitText(const QString& Text, QChar Separator, QStringList& List, bool KeepEmptyLast) {
  // The list is cleared first, so a blank text leaves it empty.
  List.clear();
  if (Text.trimmed().isEmpty()) return;
  QString text = Text;
  if (!KeepEmptyLast)
    while (text.endsWith(Separator)) text.chop(1);
  QString piece;
  for (const QChar ch : text) {
    if (ch == Separator) {
      List << piece;
      piece.clear();
    } else {
      piece += ch;
    }
  }
  // With KeepEmptyLast, "a,b,," gives a, b, "" and ""; empty pieces in the middle are always kept.
  if (!piece.isEmpty())
    List << piece;
  else if (KeepEmptyLast && text.endsWith(Separator))
    List << QString();
}

QString JoinText(const QStringList& List, QChar Separator) { return List.join(Separator); }

QString PadLeft(const QString& S, QChar PadChar, int Width) {
  const int width = std::max(Width, 0);
  // A longer text is cut to its first Width characters: PadLeft("12345", ' ', 3) gives "123",
  // while PadLeft("7", '0', 3) gives "007".
  if (width < S.size()) return S.left(width);
  const QChar pad = PadChar.isNull() ? QChar(u' ') : PadChar;
  return QString(width - S.size(), pad) + S;
}

QString ZeroPad(const QVariant& Value, int Width) {
  return PadLeft(VariantToText(Value), u'0', Width);
}

QString RemoveChars(const QString& S, const QString& Chars) {
  QString result;
  result.reserve(S.size());
  for (const QChar ch : S)
    if (!Chars.contains(ch)) result += ch;
  return result;
}

bool SameName(const QString& A, const QString& B, bool CaseSensitive) {
  return CaseSensitive ? A == B : A.toLower() == B.toLower();
}

int PercentOf(qint64 Part, qint64 Total) {
  if (Total == 0) return 0;
  // Part is capped at Total, so the result is at most 100: 50 of 200 gives 25.
  const qint64 part = std::min(Part, Total);
  if (part <= std::numeric_limits<qint64>::max() / 100) return static_cast<int>(part * 100 / Total);
  // Beyond 92 PB the product would overflow; long double keeps 64 bits.
  return static_cast<int>(static_cast<long double>(part) * 100 / Total);
}

qint64 ElapsedSeconds(const QDateTime& Earlier, const QDateTime& Later) {
  // Integer division truncates toward zero; a Later before Earlier gives a negative count.
  return Earlier.msecsTo(Later) / 1000;
}

}  // namespace brelune
