// What the valve tests share: the shipped valve catalogue or one of the test's own with a
// preselection, the network's report list caught for a test, a loss record of a given flow and
// the fixture of the dialog tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <afx/ui/driver.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "HeatHostFixture.h"
#include "netmodel/CHzDruckverlustDaten.h"

// The shipped catalogue, or a folder of catalogue files of the test's own; emptied afterwards.
class HzTestKatalog {
 public:
  HzTestKatalog() {
    HzArmaturContainer::instance().loadKatalog(CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()));
  }
  // Files (name, text) in a folder of their own, loaded instead.
  explicit HzTestKatalog(std::initializer_list<std::pair<const char*, std::string>> files) {
    m_dir = std::filesystem::path(::testing::TempDir()) / ("hzkatalogarmatur_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    for (const auto& [name, text] : files) std::ofstream(m_dir / name) << text;
    HzArmaturContainer::instance().loadKatalog(CString(m_dir.c_str()));
  }
  ~HzTestKatalog() {
    HzArmaturContainer::instance().removeAll();
    HzArmaturContainer::instance().removeKatalog();
    if (!m_dir.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(m_dir, ec);
    }
  }
  void preselect(std::initializer_list<const wchar_t*> ids) {
    HzArmaturContainer::instance().removeAll();
    for (const wchar_t* id : ids) {
      auto* stored = new vxVDIArmaturen::vxArmaturenModell;
      stored->setKatalogId(id);
      HzArmaturContainer::instance().addGlobal(stored);
    }
  }

 private:
  std::filesystem::path m_dir;
};

class HzTestReports {
 public:
  // The texts of all reports, one after the other.
  std::string texts() const {
    std::string all;
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      all += CStringA(reports.GetAt(i)->title + L": " + reports.GetAt(i)->text).GetString() + std::string("\n");
    return all;
  }
  vxReportUtil reports;

 private:
  vxReportListScope m_current{reports};  // the list as the current one while the object lives
};

// A record flowing V m³/h at density rho.
inline void SetFlow(CHzDruckverlustDaten& d, double V, double rho, int dn = 15) {
  d.density = static_cast<float>(rho);
  d.crossSection = 1e-4f;
  d.velocity = static_cast<float>(V / 3600.0 / 1e-4);
  d.DN = static_cast<int16_t>(dn);
}

// A dialog test: a scripted user while it runs and a configuration of its own.
class HzScriptedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { m_scope = std::make_unique<CUserInteractionDriverScope>(driver); }
  void TearDown() override { m_scope.reset(); }
  CScriptedDriver driver;
  HzKonfigurationScope config;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};
