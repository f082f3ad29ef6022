// Special folders, host name, held keys, the write probe and drive types.
#include "platform/DriveTypes.h"
#include "platform/HostName.h"
#include "platform/KeyState.h"
#include "platform/SpecialFolders.h"
#include "platform/WriteProbe.h"

#include "Sandbox.h"
#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;

// Converts the std::string paths that TempDir hands out into the QString the platform functions
// take.
QString q(const std::string& path) { return QString::fromStdString(path); }

TEST(SpecialFolders, FollowTheSessionsVariables) {
  // Every folder that specialFolder returns ends with a slash, so each expected value is the
  // variable plus '/'.
  const QString home = qEnvironmentVariable("HOME") + u'/';
  EXPECT_EQ(specialFolder(SpecialFolder::Home), home);
  // With no user-dirs.dirs in the config folder, the desktop falls back to Desktop under HOME.
  EXPECT_EQ(specialFolder(SpecialFolder::Desktop), home + QStringLiteral("Desktop/"));
  EXPECT_EQ(specialFolder(SpecialFolder::Data), qEnvironmentVariable("XDG_DATA_HOME") + u'/');
  EXPECT_EQ(specialFolder(SpecialFolder::Autostart),
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/"));
  EXPECT_EQ(specialFolder(SpecialFolder::Runtime), qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/');
  EXPECT_TRUE(specialFolder(SpecialFolder::Temp).endsWith(u'/'));
  // The test binary lives in tests/platform of the build tree, and executableFolder keeps the
  // trailing slash.
  EXPECT_TRUE(executableFolder().endsWith(QStringLiteral("/tests/platform/")));
}

TEST(SpecialFolders, UserDirsFileRenamesThem) {
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  {
    // The braces close the file when QFile is destroyed, so its lines are on disk before
    // specialFolder reads them.
    QFile file(q(config + "/user-dirs.dirs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // $HOME inside the quoted values is replaced by the HOME variable: "$HOME/Bureau" becomes HOME
    // + "/Bureau/".
    file.write("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\n");
  }
  const QString home = qEnvironmentVariable("HOME");
  EXPECT_EQ(specialFolder(SpecialFolder::Desktop), home + QStringLiteral("/Bureau/"));
  EXPECT_EQ(specialFolder(SpecialFolder::Pictures), home + QStringLiteral("/Images/"));
  // Removed so that later lookups in this process get the default names again.
  QFile::remove(q(config + "/user-dirs.dirs"));
}

TEST(HostName, IsTheMachinesShortName) {
  const QString name = hostName();
  EXPECT_FALSE(name.isEmpty());
  // A short name holds no dot, so a fully qualified name would fail here.
  EXPECT_FALSE(name.contains(u'.'));
}

TEST(KeyState, RecordsPressesAndReleases) {
  constexpr int kEscape = 0x01000000;  // Qt::Key_Escape
  EXPECT_FALSE(isKeyDown(kEscape));
  setKeyDown(kEscape, true);
  setKeyDown('A', true);
  EXPECT_TRUE(isKeyDown(kEscape));
  setKeyDown(kEscape, false);
  EXPECT_FALSE(isKeyDown(kEscape));
  // Releasing Escape leaves 'A' down: each key is recorded on its own, and only releaseAllKeys
  // clears them all.
  EXPECT_TRUE(isKeyDown('A'));
  releaseAllKeys();
  EXPECT_FALSE(isKeyDown('A'));
}

TEST(WriteProbe, WritesNewFilesOnlyAndCanBeReplaced) {
  TempDir dir;
  EXPECT_TRUE(probeWrite(q(dir / "probe.txt"), "lines\n"));
  EXPECT_EQ(readFile(dir / "probe.txt"), "lines\n");
  const std::string existing = dir.write("mine.txt", "user data");
  // An existing file is refused and its content left as it was.
  EXPECT_FALSE(probeWrite(q(existing), "probe"));
  EXPECT_EQ(readFile(existing), "user data");
  // A missing parent folder is not created, so the probe fails.
  EXPECT_FALSE(probeWrite(q(dir / "missing/probe.txt"), "x"));

  QString asked;
  // The replacement receives each probe's path and content, and its return value becomes
  // probeWrite's result; this one records the path and refuses.
  setWriteProbe([&](const QString& file, const QByteArray&) {
    asked = file;
    return false;
  });
  EXPECT_FALSE(probeWrite(q(dir / "other.txt"), "x"));
  EXPECT_EQ(asked, q(dir / "other.txt"));
  setWriteProbe(nullptr);
  // nullptr brings back the real probe; other.txt can still be written because the replacement
  // never created it.
  EXPECT_TRUE(probeWrite(q(dir / "other.txt"), "x"));
}

TEST(DriveTypes, RealSourceAndSeam) {
  TempDir dir;
  const DriveInfo real = driveInfo(q(dir.path()));
  EXPECT_NE(real.type, DriveType::Unknown);
  // The real source reports the mount that holds the folder, so its root is a prefix of the
  // folder's path.
  EXPECT_TRUE(q(dir.path()).startsWith(real.mountRoot));
  EXPECT_EQ(driveInfo(q(dir / "missing")).type, DriveType::Unknown);
  EXPECT_TRUE(isMountRoot("/"));
  EXPECT_TRUE(isMountRoot(real.mountRoot));
  EXPECT_FALSE(isMountRoot(q(dir.path())));

  // The replacement answers every path with an optical drive mounted at /media/cd/.
  setDriveInfoSource([](const QString&) { return DriveInfo{DriveType::Optical, "/media/cd/", {}}; });
  EXPECT_EQ(driveInfo(q(dir.path())).type, DriveType::Optical);
  // isMountRoot consults the same source: "/media/cd" matches the root "/media/cd/" without its
  // slash, while "/" is no longer a mount root since every path now reports /media/cd/.
  EXPECT_TRUE(isMountRoot("/media/cd"));
  EXPECT_FALSE(isMountRoot("/"));
  setDriveInfoSource(nullptr);
  // nullptr restores the real source, which gives the earlier type again.
  EXPECT_EQ(driveInfo(q(dir.path())).type, real.type);
}

}  // namespace
}  // namespace brelune::platform
