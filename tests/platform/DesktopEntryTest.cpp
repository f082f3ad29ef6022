// Desktop entries: the fields, their escaping, and the executable mark.
#include "platform/DesktopEntry.h"

#include "TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;

// Keys are written in a fixed order after the Type and Version lines. Only Exec is quoted, because
// the path holds a space; Path and Icon are written raw. The file is made executable.
TEST(DesktopEntry, WritesTheLauncherExecutable) {
  TempDir dir;
  const QString file = QString::fromStdString(dir / "Brelune.desktop");
  DesktopEntry entry;
  entry.name = QStringLiteral("Brelune");
  entry.comment = QStringLiteral("Brelune : Outil de sauvegarde de dossiers");
  // An empty argument string leaves Exec as the quoted program path alone.
  entry.exec = desktopExecLine(QStringLiteral("/opt/Mes Programmes/brelune"), QString());
  entry.workingDir = QStringLiteral("/opt/Mes Programmes");
  entry.icon = QStringLiteral("/opt/Mes Programmes/brelune");
  ASSERT_TRUE(writeDesktopEntry(file, entry));
  EXPECT_EQ(readFile(file.toStdString()),
            "[Desktop Entry]\nType=Application\nVersion=1.5\nName=Brelune\n"
            "Comment=Brelune : Outil de sauvegarde de dossiers\n"
            "Exec=\"/opt/Mes Programmes/brelune\"\nPath=/opt/Mes Programmes\n"
            "Icon=/opt/Mes Programmes/brelune\nTerminal=false\n");
  EXPECT_TRUE(QFileInfo(file).isExecutable());
}

TEST(DesktopEntry, ExecQuotingAndEscapes) {
  // A path with no special characters is left unquoted.
  EXPECT_EQ(desktopExecLine(QStringLiteral("/usr/bin/brelune"), QString()),
            QStringLiteral("/usr/bin/brelune"));
  // Inside the quotes, % is doubled and $ gets a backslash. The arguments follow the closing quote
  // as given.
  EXPECT_EQ(desktopExecLine(QStringLiteral("/a/100%/b$c"), QStringLiteral("--x")),
            QStringLiteral("\"/a/100%%/b\\$c\" --x"));
  TempDir dir;
  const QString file = QString::fromStdString(dir / "x.desktop");
  DesktopEntry entry;
  // A newline in a value is written as \n and a backslash as \\, which keeps the value on one
  // line.
  entry.name = QStringLiteral("Two\nlines\\");
  entry.exec = QStringLiteral("x");
  ASSERT_TRUE(writeDesktopEntry(file, entry));
  EXPECT_NE(readFile(file.toStdString()).find("Name=Two\\nlines\\\\\n"), std::string::npos);
  // Writing into a missing folder fails.
  EXPECT_FALSE(writeDesktopEntry(QString::fromStdString(dir / "missing/x.desktop"), entry));
}

}  // namespace
}  // namespace brelune::platform
