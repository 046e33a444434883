// The pre-wall module's tests: the product line with its catalogues, the
// host and the module's registrations for one test, undone afterwards; a
// small project built in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "HostBridge/HostBridgeInterface.h"
#include "afx/encoding.h"
#include "afx/path.h"
#include "Ridarud/Ridarud.h"
#include "calcbase/ModuleNavigation.h"
#include "catalogue/ModulVarianten.h"
#include "coreext/CatalogManager.h"
#include "corebase/InstallRoot.h"
#include "corebase/RegUtil.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

// Puts the module's process-wide state into a known condition for one test and clears it again
// afterwards. A test first holds a RidarudScope, which selects the product line and sets up
// catalogues, host bridge and registrations, and then builds a TestProject, whose elements hang in
// one tree owned by its root. The pointers handed out for walls and elements are therefore valid
// only while that project lives. TempDir stands apart from both.
class RidarudScope {
 public:
  explicit RidarudScope(bool solvane)
      : m_company(CRegUtil::getRegCompany()), m_application(CRegUtil::getRegApplikation()), m_line(isSolvaneLine) {
    CRegUtil::setRegistryKey(solvane ? L"Harnek" : L"Vexaro GmbH", nullptr);
    decideEdition();
    // Set after decideEdition(), so that the argument has the last word on the line.
    isSolvaneLine = solvane;
    vxCatalogManager::release();
    bathApp()->registerServices();
    releaseModulVarianten();
    // Dropping the variants and resetting the loaded state makes the next call load them for the
    // line just chosen.
    resetModuleVariantsLoaded();
    ensureModuleVariantsLoaded();
    HostBridgeInterface::initHostBridge(true, CString());
    ridarudApp().m_katalogGesucht = false;
    ridarudApp().m_katalogPfad.Empty();
    ridarudApp().initModule();
    resetSaniKatalog();
  }
  ~RidarudScope() {
    htSetProjekt(nullptr);
    htClearAllMessages();
    htSetProtocolSink(nullptr);
    htResetElementClasses();
    htClearRegisteredViews();
    htClearPrintGroups();
    CHtModuleRegistry::instance().clear();
    resetSaniKatalog();
    // This and the factory below go back to fixed starting values, not to values saved by the
    // constructor.
    currentHeightClass = 0;
    ridarudCreate = &IfIwand::create;
    ridarudApp().m_katalogGesucht = false;
    ridarudApp().m_katalogPfad.Empty();
    HostBridgeInterface::uninitHostBridge();
    releaseModulVarianten();
    resetModuleVariantsLoaded();
    bathApp()->unRegisterServices();
    vxCatalogManager::release();
    CRegUtil::setRegistryKey(m_company, m_application);
    decideEdition();
    isSolvaneLine = m_line;
  }

 private:
  CString m_company, m_application;
  bool m_line;
};

// Project "P" with storey "EG" (0 to 2.75 m) and room "Bad", made the open
// project for the life of the object.
struct TestProject {
  explicit TestProject(bool withStorey = true) : root(htCreateElement(kTypProjekt, L"P")) {
    htSetProjekt(root.get());
    CProElement* parent = root.get();
    if (withStorey) {
      storey = root->AdoptChild(htCreateElement(kTypGeschoss, L"EG"));
      htSetStoreyLevels(storey, 0, 2.75);
      storey->SetNumber(1);
      parent = storey;
    }
    room = parent->AdoptChild(htCreateElement(kTypRaum, L"Bad"));
    room->SetNumber(1);
  }
  // Runs before root is destroyed, so the open project does not point at a freed tree. No earlier
  // project is put back, so keep one TestProject alive at a time.
  ~TestProject() { htSetProjekt(nullptr); }
  CRidarudProjektDaten* data() const {
    return dynamic_cast<CRidarudProjektDaten*>(getModuleData(root.get(), kRidarudModul));
  }
  CRidarudProElement* wall(int shape, int number) {
    auto* w = dynamic_cast<CRidarudProElement*>(room->AdoptChild(htCreateElement(kTypVorwand)));
    w->SetNumber(number);
    w->setWandTyp(shape);
    return w;
  }
  static CSaniElemElex* element(CRidarudProElement* w, int kind, int number, int seite = 0) {
    CProElement* e = w->AdoptChild(htCreateElement(kTypSaniElement, L"E"));
    e->SetNumber(number);
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    // The side is set first, so that it is in place when the variant or the kind is applied. An
    // element that already has the wanted kind only gets its variant applied.
    x->setSeite(seite);
    if (x->getSaniTyp() == kind)
      x->applyEinbauvariante();
    else
      x->setSaniTyp(kind);
    return x;
  }
  std::unique_ptr<CProElement> root;
  CProElement* storey = nullptr;
  CProElement* room = nullptr;
};

inline vxUnitVarVal Mm(double v) { return vxUnitVarVal(usRidarudMasse(), v); }
inline vxUnitVarVal Text(const wchar_t* t) {
  vxUnitVarVal v(usRidarudMasse());
  v.setRawText(t);
  return v;
}

inline std::string Narrow(const CString& s) { return afx::EncodeUtf8(static_cast<LPCTSTR>(s)); }

// A folder below the temporary folder, removed afterwards.
struct TempDir {
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart, the test name keeps tests apart: process 4242
    // gives ridarud_4242_RidarudSettingsViews_FloorBuildUpToAllWalls.
    path = std::filesystem::temp_directory_path() /
           ("ridarud_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    const auto f = path / name;
    std::filesystem::create_directories(f.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(f, std::ios::binary) << text;
    return f;
  }
  std::filesystem::path path;
};
