// The module entry, the application object, the product line, the
// translations and the unit setting of the measures.
#include "Ridarud/Ridarud.h"

#include <cwctype>
#include <filesystem>

#include "afx/module.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/DllModule.h"
#include "corebase/Logger.h"
#include "corebase/PrintEngine.h"
#include "Ridarud/RidarudViews.h"
#include "calcbase/ModuleNavigation.h"
#include "corebase/RegUtil.h"
#include "corebase/Translation.h"

// Set by the constructor of the application object while the library loads. Titles, product names
// and the catalogue key depend on it, so it must not change once they have been used.
bool isSolvaneLine = false;
int currentHeightClass = 0;

namespace {

// Filled by ridarudEntry; until then initModule falls back to the current module's handle.
HINSTANCE g_instance = nullptr;

// "h5", " H05" ... -> "H05" when the project has that height variable.
bool VariableCheck(CString& text) {
  const wchar_t* s = text.GetString();
  while (*s == L' ' || *s == L'\t') ++s;
  if (*s != L'h' && *s != L'H') return false;
  ++s;
  if (!std::iswdigit(*s)) return false;
  long n = 0;
  for (; std::iswdigit(*s); ++s) {
    n = n * 10 + (*s - L'0');
    // Stopping inside the loop keeps a long run of digits from overflowing the number.
    if (n > 999) return false;
  }
  // Text after the digits and the number 0 are refused, so "H5x" and "H0" fail while "H005"
  // becomes "H05".
  if (*s || n < 1) return false;
  CString name;
  name.Format(L"H%02ld", n);
  double v = 0;
  // The caller's text is replaced only after the project has confirmed the variable; on failure it
  // stays as typed.
  if (!htGlobalData.lookupVariable(name, v)) return false;
  text = name;
  return true;
}

// An unknown variable counts as 0, which can't be told from one whose value is 0.
double VariableValue(LPCTSTR text) {
  double v = 0;
  return htGlobalData.lookupVariable(text, v) ? v : 0;
}

}  // namespace

// Created on the first call and shared from then on. The two callbacks let a measure field accept
// height variables such as H05 besides numbers.
vxUnitSetting* usRidarudMasse() {
  static vxUnitSetting setting(L"usRidarudMasse", L"Ridarudmasse", 1004, 1004, 0, 0, VariableCheck, VariableValue,
                               true);
  return &setting;
}

// Before initModule has set up the translation, the text comes back untranslated with its context
// part removed.
CString rdText(const wchar_t* text) {
  CTranslationModule* t = ridarudApp().m_translation;
  return t ? t->TranslateText(text) : CTranslationModule::StripContext(text);
}

// Lists the conversions of a format for comparison, with flags, width and precision: "%s\t%.2f %s"
// gives "s,.2f,s". A doubled percent sign is skipped, and one without a conversion letter behind
// it ends the list.
CString rdConversions(const wchar_t* format) {
  CString out;
  for (const wchar_t* p = format; p && *p; ++p) {
    if (*p != L'%') continue;
    if (p[1] == L'%') {
      ++p;
      continue;
    }
    const wchar_t* start = ++p;
    while (*p && !std::iswalpha(*p)) ++p;
    while (*p == L'l' || *p == L'h') ++p;
    if (!*p) break;
    if (!out.IsEmpty()) out += L",";
    out += CString(start, static_cast<int>(p - start + 1));
  }
  return out;
}

// A translation with other conversions would make Format read the wrong arguments, so the original
// is used then. Even "%f" in place of "%.2f" counts as different.
CString rdFormat(const wchar_t* text) {
  const CString original = CTranslationModule::StripContext(text);
  const CString translated = rdText(text);
  return rdConversions(translated) == rdConversions(original) ? translated : original;
}

// ---- application object

CRidarudApp::~CRidarudApp() = default;

CRidarudApp::CRidarudApp() : CWinApp(nullptr), CHtExtensionModule(L"Ridarud", 0x2004) {
  m_nummer = kRidarudModul;
  m_item.key = kRidarudModul;
  m_item.module = this;
  isSolvaneLine = ridarudIsSolvaneCompany(CRegUtil::getRegCompany());
}

namespace {
// Made when the library is loaded: the product line is fixed then.
CRidarudApp theApp;
}  // namespace

CRidarudApp& ridarudApp() { return theApp; }

// The comparison is exact, so another spelling or an added word selects the other line.
bool ridarudIsSolvaneCompany(const CString& company) { return company == L"Harnek"; }

CString ridarudLinienTitel() { return isSolvaneLine ? L"Ridarud Schnellauslegung" : L"Quillon Schnellauslegung"; }

CString ridarudStlTitel() {
  return rdText(isSolvaneLine ? L"Ridarud Materialliste / Ausschreibung" : L"Quillon Materialliste / Ausschreibung");
}

const wchar_t* ridarudKatalogKey() { return isSolvaneLine ? L"HARNEK_SOLVANE" : L"HRNK_QUIL"; }

void CRidarudApp::initModule() {
  // Needed before the first rdText below, or the captions would stay untranslated. The check keeps
  // a repeated call from adding the module twice.
  if (!m_translation)
    m_translation = CTranslationManager::GetInstance().AddModule(
        g_instance ? g_instance : AfxGetStaticModuleState()->m_hCurrentInstanceHandle);
  const CString line = rdText(ridarudLinienTitel());
  m_caption.Format(L"%s\n%s", rdText(L"Ridarudplanung").GetString(), line.GetString());
  m_kurzTitel = line;
  m_option = 0x2004;
  m_item.caption = m_caption;
  m_item.shortName = m_kurzTitel;
  m_item.image = 14200;
  // The registry gets the address of this member, which lasts as long as the static application
  // object. The fields are filled beforehand.
  CHtModuleRegistry::instance().add(&m_item);
  m_stlTitel = ridarudStlTitel();
  m_stlModul = kRidarudModul;
  // The views of the project data; the print layouts are registered when
  // the framework asks (registerPrintLayouts).
  struct View {
    const wchar_t* title;
    CRuntimeClass* cls;
    std::vector<int> types;
  };
  const View views[] = {{L"Schnelleingabe", RUNTIME_CLASS(CAbschnittView), {0, 2, 3, 4, 5, kTypVorwand}},
                        {L"Detailerfassung", RUNTIME_CLASS(CRidarudView), {kTypVorwand}},
                        {L"3D Ansicht", RUNTIME_CLASS(CRidarudPreviewView), {kTypVorwand}},
                        {L"Projekteinstellungen", RUNTIME_CLASS(CProjektSettingsView), {kTypProjekt}},
                        {L"Druckoptionen", RUNTIME_CLASS(CDruckOptionenView), {0, 2, 3, 4, 5, kTypVorwand}}};
  // Each pair of view and element type is a registration of its own, which makes fifteen in total.
  for (const View& v : views)
    for (int type : v.types) {
      CHtViewRegistration r;
      r.module = kRidarudModul;
      r.elementType = type;
      r.title = rdText(v.title);
      r.viewClass = v.cls;
      registerView(r);
    }
  htRegisterElexClass(kTypProjekt, &CRidarudProjektDaten::make);
  htRegisterElexClass(kTypSaniElement, &CSaniElemElex::make);
  htRegisterElexClass(kTypGeschoss, &CRidarudAbschnittElex::make);
  htRegisterElexClass(kTypWohnung, &CRidarudAbschnittElex::make);
  // Walls may be created below element types 1 to 5, with this module's class as the maker.
  for (int parent = 1; parent <= 5; ++parent)
    CProElement::defineChildClass(parent, kTypVorwand, &CRidarudProElement::make, L"RIDARUD",
                                  rdText(L"Installationswand"), true);
  m_wandIcon = 0;
  loadToolbarImage();
  loadCatalogRootPath();
}

void CRidarudApp::loadCatalogRootPath() {
  if (m_katalogGesucht) return;
  // Set before the search, so a catalogue that isn't found is not searched for again.
  m_katalogGesucht = true;
  if (vxCatalogInfo* info = vxCatalogManager::getInstance()->findCatalogInfo(ridarudKatalogKey()))
    m_katalogPfad = info->getStrRootPath();
}

// Removes the module's temporary images. Errors go into ec instead of being thrown, so a missing
// folder or a file that can't be deleted doesn't stop the reset.
void CRidarudApp::resetModuleData() {
  namespace fs = std::filesystem;
  const CString temp = CDllModule().Get(CDllModule::eTemp);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(AfxNativePath(temp), ec)) {
    const std::string name = entry.path().filename().string();
    // Eleven is the length of "vwImage" plus ".bmp". The test comes first so that the position of
    // the ending can't go below zero in a short name.
    if (name.size() >= 11 && name.rfind("vwImage", 0) == 0 && name.compare(name.size() - 4, 4, ".bmp") == 0)
      fs::remove(entry.path(), ec);
  }
}

// Stores the library's handle for the later initModule call. The returned object is static and
// must not be deleted by the caller.
CHtExtensionModule* ridarudEntry() {
  g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
  CRidarudApp& app = ridarudApp();
  app.m_nummer = kRidarudModul;
  return &app;
}
