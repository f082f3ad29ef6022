/*
 * Gives each common test a fresh sandbox: SetUp points TMPDIR into it, fakes every folder as fixed
 * under "/", clears the write probe, rebuilds the work folders and deletes the settings file, and
 * TearDown removes both fakes. The free helpers convert strings and read files or the trash.
 */
#include "CommonFixture.h"

#include "Sandbox.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "platform/DriveTypes.h"
#include "platform/Trash.h"
#include "platform/WriteProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>

namespace brelune::test {

void CommonTest::SetUp() {
  const std::string temp = sandboxRoot() + "tmp";
  std::filesystem::create_directories(temp);
  // Set before InitFolders runs, so the folders it computes see the sandbox; the overwrite flag 1
  // replaces any value from outside.
  setenv("TMPDIR", temp.c_str(), 1);
  platform::setDriveInfoSource([](const QString&) {
    return platform::DriveInfo{platform::DriveType::Fixed, QStringLiteral("/"), QString()};
  });
  platform::setWriteProbe(nullptr);
  InitFolders(QString());
  ASSERT_TRUE(CreateWorkFolders());
  SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
  // Removing the file named by SetIniFile means each test starts with no saved settings.
  QFile::remove(IniFileName);
}

void CommonTest::TearDown() {
  platform::setDriveInfoSource(nullptr);
  platform::setWriteProbe(nullptr);
}

QString CommonTest::path(const std::string& relative) const { return q(m_dir / relative); }

QString CommonTest::write(const std::string& relative, const std::string& content) const {
  return q(m_dir.write(relative, content));
}

QString CommonTest::mkdir(const std::string& relative) const { return q(m_dir.mkdir(relative)); }

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string s(const QString& text) { return text.toStdString(); }

QStringList trashedNames() {
  return QDir(platform::homeTrashFolder() + QStringLiteral("files"))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

std::string contentOf(const QString& path) { return readFile(path.toStdString()); }

}  // namespace brelune::test
