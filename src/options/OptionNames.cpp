// UniqueOptionName reads the file again into a scratch table (Memd_Ctrl), so
// the names of the file decide, not the rows in memory.
#include "OptionNames.h"

#include "OptionTable.h"
#include "TextTable.h"

#include <QFileInfo>

namespace brelune {
namespace {

bool nameTaken(const TOptionTable& table, const QString& candidate) {
  for (int row = 0; row < table.recordCount(); ++row) {
    if (table.value(row, TOptionTable::Nom).toString().compare(candidate, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

}  // namespace

QString UniqueOptionName(const QString& Name) {
  const QString file = OptionListFile();
  if (!QFileInfo::exists(file)) return Name;
  TOptionTable Memd_Ctrl;
  Memd_Ctrl.Memd_SBeforeOpen();
  LoadTableFromText(Memd_Ctrl, file);
  QString candidate = Name;
  for (int n = 1; nameTaken(Memd_Ctrl, candidate); ++n)
    candidate = Name + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
  return candidate;
}

}  // namespace brelune
