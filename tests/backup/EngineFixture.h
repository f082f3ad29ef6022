// The fixture of the copy and zip engine tests: a source folder with a few
// files, an empty destination, the version counters and the engine under
// test, driven by a scripted host.
#pragma once

#include "BackupJob.h"
#include "FakeHost.h"
#include "FileSelection.h"
#include "TempDir.h"
#include "VersionCounters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brelune::backup::test {

template <class Engine>
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture()
      : m_source(m_root.mkdir("Mes Documents")),
        m_dest(m_root.mkdir("Sauvegardes")),
        m_counters(QString::fromStdString(m_root.mkdir("Datas") + "SauvegardeIdx.txt")),
        m_engine(m_host, m_counters) {
    m_root.write("Mes Documents/lettre.txt", "Bonjour");
    m_root.write("Mes Documents/README", "sans extension");
    m_root.write("Mes Documents/Photos/Été.JPG", std::string(3000, 'x'));
    m_root.write("Mes Documents/a;b.txt", "point-virgule");
  }

  BackupJob collect(const std::string& inclus = "", const std::string& exclus = "") {
    EXPECT_TRUE(m_selection.collect(m_source, inclus, exclus, true));
    return BackupJob{"Docs", QString::fromStdString(m_source), QString::fromStdString(m_dest),
                     &m_selection.FoundFiles};
  }

  // Lets the user nobody reach every folder of the test and write into the
  // destination.
  void openToUnprivileged() {
    namespace fs = std::filesystem;
    for (fs::path folder = m_root.path(); folder != folder.root_path(); folder = folder.parent_path())
      fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(m_dest, fs::perms::all);
  }

  brelune::test::TempDir m_root;
  std::string m_source, m_dest;
  FakeHost m_host;
  VersionCounters m_counters;
  Engine m_engine;
  FileSelection m_selection;
};

}  // namespace brelune::backup::test
