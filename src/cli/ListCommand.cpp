/*
 * Prints --list without taking the data lock. It loads the option list, copies its rows and prints
 * them sorted by name, ignoring case.
 */
#include "ListCommand.h"

#include "CliTexts.h"

#include "common/Folders.h"
#include "common/LocaleStore.h"
#include "options/OptionTable.h"

#include <algorithm>

namespace brelune::cli {

int listOptions(std::FILE* out, std::FILE* err) {
  OpenProgramFolders();
  TOptionTable options;
  options.Memd_SBeforeOpen();
  if (!options.loadList()) {
    std::fprintf(err, "%s\n", texts::listUnreadable(OptionListFile()).toUtf8().constData());
    return 2;
  }
  QList<TBackupOption> list;
  for (int row = 0; row < options.rowCount(); ++row) list.append(options.option(row));
  // A stable sort, so names that differ only by case keep their order from the list.
  std::stable_sort(list.begin(), list.end(), [](const TBackupOption& a, const TBackupOption& b) {
    return a.Nom.compare(b.Nom, Qt::CaseInsensitive) < 0;
  });
  for (const TBackupOption& option : list) {
    // With no recorded date, the word for never stands in the last-run column.
    const QString lastRun = option.Date ? FormatDateTime(*option.Date) : texts::neverRun();
    const QString line = texts::optionLine(option.Nom, texts::kindName(option.isZip(), option.isVersioned()),
                                           option.Dir, option.Dest, lastRun);
    std::fprintf(out, "%s\n", line.toUtf8().constData());
  }
  return 0;
}

}  // namespace brelune::cli
