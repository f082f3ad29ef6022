// The starting point of every common test: the folders computed in the
// sandbox (TempWorkDir too, through TMPDIR), a fresh settings file, every
// folder on a fixed local disk (the drive-type seam: /tmp may be a tmpfs on
// the machine running the tests), and a per-test folder.
#pragma once

#include "TempDir.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace brelune::test {

class CommonTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Full path of `relative` in this test's folder.
  QString path(const std::string& relative) const;
  // Writes a file in this test's folder and returns its full path.
  QString write(const std::string& relative, const std::string& content) const;
  // Makes a folder in this test's folder and returns it, ending in "/".
  QString mkdir(const std::string& relative) const;

  TempDir m_dir;
};

QString q(const std::string& text);
std::string s(const QString& text);
// The names in the trash's files/ folder.
QStringList trashedNames();
bool exists(const QString& path);
std::string contentOf(const QString& path);

}  // namespace brelune::test
