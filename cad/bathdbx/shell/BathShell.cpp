// The plug-in shell: library attach and detach, the host's entry points,
// the application object with its variables, application names and
// catalogue handlers, the model-space selection and the library hook.
#include "shell/BathShell.h"

#include <cwchar>
#include <memory>
#include <string>

#include "afx/module.h"
#include "arx/rxmsg.h"
#include "cadcommon/EditorServices.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "model/Instwand.h"
#include "coreext/CatalogManager.h"
#include "corebase/RegUtil.h"
#include "corebase/Translation.h"
#include "netframework/ModuleLibraries.h"
#include "netframework/NetModule.h"

// Connects the plug-in to its host. The static Library object creates the CApp when the library is
// loaded, and acrxEntryPoint hands each host message to it. initApp settles the edition first,
// since the wall system and some defaults depend on it; initModule then registers the catalogue
// handlers and defines variables, and initDwg adds those of a drawing. Edition flag, variable
// store and application object are globals of this file, reached through small access functions.
// The remaining functions cover model-space selection and translated texts.
#define BATHDBX_EXPORT extern "C" __attribute__((visibility("default")))

const wchar_t* const kBathAppNames[5] = {L"VEXARO_Iwand", L"VEXARO_IwEinricht", L"VEXARO_PRODUCT", L"VEXARO_POSKREIS",
                                         L"VEXARO_POSNR"};

namespace {

// Until decideEdition has run this is false, so earlier callers get the Quillon system.
bool g_harnek = false;
HINSTANCE g_instance = nullptr;
CTranslationModule* g_translation = nullptr;
CApp* g_app = nullptr;
std::unique_ptr<VEXAROVARS> g_vars;

const wchar_t kCatalogKind[] = L"BADPLANUNG";

void printWarning(const wchar_t* text) { bathPrint(CString(text) + L"\n"); }

// Library attach and detach.
struct Library {
  Library() {
    g_instance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    // The shared loader and failure hook report with this library's path.
    GetNetModuleState().instance = g_instance;
    g_app = new CApp(g_instance, g_translation);
  }
  ~Library() {
    delete g_app;
    g_app = nullptr;
  }
};
// Declared after the globals it uses, so it is destroyed before them: deleting the CApp resets
// g_vars, which must still exist then.
Library g_library;

}  // namespace

bool isHarnekEdition() { return g_harnek; }

void decideEdition() { g_harnek = CRegUtil::getRegCompany() == L"Harnek"; }

const wchar_t* getWallSystemCatalogue() { return g_harnek ? L"HARNEK_SOLVANE" : L"HRNK_QUIL"; }

VEXAROVARS* bathVars() {
  // Made on first use. A call after releaseBathVars therefore creates a new store without this
  // plug-in's variables, which have to be defined again.
  if (!g_vars) g_vars = std::make_unique<VEXAROVARS>(nullptr, nullptr, nullptr, nullptr);
  return g_vars.get();
}

CApp* bathApp() { return g_app; }

CApp::CApp(HINSTANCE instance, CTranslationModule*& translation) : VxAppDbx(L"bathdbx21", instance, translation) {
  m_registryKey.Format(L"Software\\%s\\%s\\Ridarud\\", CRegUtil::getRegCompany().GetString(),
                       CRegUtil::getRegApplikation().GetString());
  bathVars();
}

void releaseBathVars() { g_vars.reset(); }

CApp::~CApp() { releaseBathVars(); }

int CApp::initModule() {
  registerServices();
  defineWallLastValues(bathVars());
  // The cladding thickness default depends on the edition, so decideEdition must have run by now.
  defineWallConfigVariables(bathVars());
  return 0;
}

int CApp::unusedHook() { return 0; }

AcRx::AppRetCode CApp::initDwg(void* packet) {
  // The drawing variables take their defaults from the _CFG values, so initModule has to come
  // before the first drawing.
  defineWallDrawingVariables(bathVars());
  return VxAppDbx::initDwg(packet);
}

AcRx::AppRetCode CApp::registerServices() {
  AcRx::AppRetCode rc = VxAppDbx::registerServices();
  // If the base fails, neither the handlers nor the warning sink are installed.
  if (rc != AcRx::kRetOK) return rc;
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  manager->setHandlerClassForNode(kCatalogKind, L"PRODUKT", RUNTIME_CLASS(CIwProduct));
  manager->setHandlerClassForNode(kCatalogKind, L"ScanFile", RUNTIME_CLASS(CIwProduct));
  vxCatalogManager::setWarningSink(printWarning);
  return AcRx::kRetOK;
}

AcRx::AppRetCode CApp::unRegisterServices() {
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  manager->removeHandlerClassForNode(kCatalogKind, L"PRODUKT");
  manager->removeHandlerClassForNode(kCatalogKind, L"ScanFile");
  // The sink points to a function inside this library, so it must not stay registered once the
  // library is gone.
  vxCatalogManager::setWarningSink(nullptr);
  releaseIwProductData();
  return VxAppDbx::unRegisterServices();
}

AcRx::AppRetCode CApp::initApp(void* packet) {
  // Must come before the base's start, so that whatever runs from there already sees the right
  // wall system. Any failure code of the base is reported as kRetError.
  decideEdition();
  return VxAppDbx::initApp(packet) == AcRx::kRetOK ? AcRx::kRetOK : AcRx::kRetError;
}

AcRx::AppRetCode CApp::exitApp(void* packet) {
  // The base shuts down first; its result is kept and returned after the plug-in's own data has
  // been released.
  const AcRx::AppRetCode rc = VxAppDbx::exitApp(packet);
  // Variant records are read again at the next start; the walls read from
  // the drawings go with the plug-in.
  releaseModulVarianten();
  CWallRegistry::instance().clear();
  return rc;
}

void CApp::defineWallConfigVariables(VEXAROVARS* s) {
  const int k = VST_USERCONFIG;
  s->make(L"IW_AUTO_KOMPLETT", 2, k);
  s->make(L"IW_USE_SIMPLE_DRAWINGS_CFG", 0, k);
  s->make(L"IW_VERKLEIDUNGSDICKE_CFG", isHarnekEdition() ? 18.0 : 20.0, k);
  s->make(L"IW_MAX_STABLAENGE_CFG", 5000.0, k);
  s->make(L"IW_VORMONTAGE_CFG", 0, k);
  s->make(L"IW_MAX_WANDLAENGE_CFG", 2600.0, k);
  s->make(L"IW_MAX_WANDBREITE_CFG", 1500.0, k);
  s->make(L"IW_MAX_WANDGEWICHT_CFG", 80.0, k);
  s->make(L"IW_DIST_MASSIV_CFG", 0.0, k);
  s->make(L"IW_DIST_BODEN_CFG", 0.0, k);
  s->make(L"IW_DIST_INSTWAND_CFG", 0.0, k);
  s->make(L"IW_VERKLEIDUNGSPLATTE_TYP", 0, k);
  s->make(L"STL_FORMAT", 0, k);
  s->make(L"STL_LANGTEXT", 0, k);
  s->make(L"STL_GANZEWAND", 1, k);
  s->make(L"STL_AUSGABE_SCHIENE_TYP", 2, k);
  s->make(L"STL_AUSGABE_VERBINDER_TYP", 2, k);
  s->make(L"STL_AUSGABE_BEPLANKUNGS_TYP", 1, k);
  s->make(L"STL_AUSGABE_SPACHTEL_TYP", 1, k);
  s->make(L"POS_TXT_HOEHE", 3.5, k);
  s->make(L"POS_FARBE_NR", 1, k);
  s->make(L"POSNR_RAHMEN", 0, k);
  s->make(L"POSNR_RAHMEN_FAKTOR", 1.3, k);
  s->make(L"POSNR_RAHMEN_BREITE", 8.0, k);
  s->make(L"POSNR_RAHMEN_HOEHE", 5.0, k);
  s->make(L"FARBE_POSRAHMEN", 253, k);
  s->make(L"LTYP_POSRAHMEN", L"Continuous", k);
  s->make(L"FARBE_POSLINIE", 7, k);
  s->make(L"LTYP_POSLINIE", L"Continuous", k);
  s->make(L"ASK_POSNR", 0, k);
  s->make(L"POS_GLEICHE_BAUTEILE", 1, k);
  // Written once more with set, so that this edition ends up with 18 mm whatever value make left
  // in the store.
  if (isHarnekEdition()) s->set(L"IW_VERKLEIDUNGSDICKE_CFG", 18.0, k);
}

void CApp::defineWallDrawingVariables(VEXAROVARS* s) {
  struct Copy {
    const wchar_t* name;
    // Selects whether the value is copied as a double or as an integer; it has to match the type
    // used in defineWallConfigVariables.
    bool real;
  };
  static const Copy copies[] = {
      {L"IW_VERKLEIDUNGSDICKE", true}, {L"IW_MAX_STABLAENGE", true}, {L"IW_USE_SIMPLE_DRAWINGS", false},
      {L"IW_VORMONTAGE", false},       {L"IW_MAX_WANDLAENGE", true}, {L"IW_MAX_WANDBREITE", true},
      {L"IW_MAX_WANDGEWICHT", true},   {L"IW_DIST_MASSIV", true},    {L"IW_DIST_BODEN", true},
      {L"IW_DIST_INSTWAND", true},
  };
  for (const Copy& c : copies) {
    // Each drawing variable starts from the configuration variable of the same name plus _CFG:
    // IW_MAX_STABLAENGE takes its 5000.0 from IW_MAX_STABLAENGE_CFG.
    const CString cfg = CString(c.name) + L"_CFG";
    if (c.real)
      s->make(c.name, s->getDouble(cfg, VST_USERCONFIG, 0.0), VST_DRAWING);
    else
      s->make(c.name, s->getInt(cfg, VST_USERCONFIG, 0), VST_DRAWING);
  }
  s->make(L"LETZTE_POSITION", 0, VST_DRAWING);
  s->make(L"FREIE_POSITIONEN", L"", VST_DRAWING);
  s->make(L"MANUELL_POSITIONIEREN", 1, VST_DRAWING);
  s->make(L"DIGITS_POSNR", 2, VST_DRAWING);
  s->make(L"POSNR_PREFIX", L"", VST_DRAWING);
  s->make(L"POSNR_POSTFIX", L"", VST_DRAWING);
  s->make(L"USE_FREE_POS", 1, VST_DRAWING);
  for (const wchar_t* name : kBathAppNames) {
    // Only names absent from the drawing's APPID table are registered. A found entry comes back as
    // a result buffer that the caller owns and must release.
    resbuf* found = SearchSymbolTable(L"APPID", name);
    if (found)
      acutRelRb(found);
    else
      RegisterApplicationName(name);
  }
}

void CApp::defineWallLastValues(VEXAROVARS* s) {
  const int k = VST_LASTVALUES;
  s->make(L"lastFormTab", 0, k);
  static const wchar_t* const texts[] = {
      L"lastHoehe1",       L"lastHoehe2",         L"lastHoehe3",      L"lastHoehe4",     L"lastLaenge12",
      L"lastLaenge13",     L"lastLaenge14",       L"lastEckLaengeA",  L"lastEckLaengeB", L"lastEckLaengeC",
      L"lastEckLaengeA2",  L"lastEckLaengeB2",    L"lastEckLaengeC2", L"lastGammaE1",    L"lastGammaE2",
      L"lastTiefeRidarud", L"lastTiefeTrennwand", L"lastNeigung"};
  for (const wchar_t* name : texts) s->make(name, L"", k);
  s->make(L"lastFrei", 0, k);
  s->make(L"BP_MHEIGHT", 0.0, k);
  s->make(L"BP_WANDMONTAGE", 1, k);
}

int selectModelSpace(const wchar_t* mode, const ads_point corner1, const ads_point corner2, const resbuf* filter,
                     AcDbObjectIdArray& ids) {
  // A null mode becomes an empty text and is rejected by the mode test below.
  const CString m(mode ? mode : L"");
  if (m == L"_C" && (!corner1 || !corner2)) return RTERROR;
  if (m != L"_X" && m != L"X" && m != L"_C") return RTERROR;
  // Collected in a local array first: on failure ids stays unchanged, and on success the new ids
  // are added behind those already there.
  AcDbObjectIdArray found;
  const int rc = SelectModelSpaceObjects(mode, corner1, corner2, filter, found);
  if (rc != RTNORM) return RTERROR;
  ids.insert(ids.end(), found.begin(), found.end());
  return RTNORM;
}

HMODULE bathDelayLoadNotifyHook(const CString& name) {
  // The shared hook clears the failure flag, takes a reference on a library
  // already loaded, and loads corebase's family below "Tools\" or
  // "..\Tools\" of this library's folder, the others through LoadVexaroLib.
  return DelayLoadNotifyHook(name);
}

CString bathTranslate(const wchar_t* german) {
  // Without a translation module the German text itself is used, after StripContext.
  return g_translation ? g_translation->TranslateText(german) : CTranslationModule::StripContext(german);
}

namespace {

// The conversions of a format: each as its length modifiers, '*' widths
// and conversion letter, in order; "%%" counts for none.
std::wstring conversionsOf(const wchar_t* format) {
  // Flags, digits and the precision point are dropped, since they do not change which arguments
  // are read. "%-5.2lf von %d%%" gives "lf;d;" and "%*d" gives "*d;".
  std::wstring out;
  for (const wchar_t* p = format; p && *p; ++p) {
    if (*p != L'%') continue;
    ++p;
    if (*p == L'%') continue;
    std::wstring one;
    // wcschr also finds the terminating null, so the test of *p has to come first or the loop
    // would run past the end of the text.
    while (*p && std::wcschr(L"-+ #0123456789.*", *p)) {
      if (*p == L'*') one += L'*';
      ++p;
    }
    while (*p && std::wcschr(L"hlLqjzt", *p)) one += *p++;
    if (!*p) {
      out += L"!";  // a conversion cut off at the end
      break;
    }
    one += *p;
    out += one + L";";
  }
  return out;
}

}  // namespace

CString pickTranslatedFormat(const wchar_t* german, const CString& translated) {
  const CString original = CTranslationModule::StripContext(german);
  // The arguments are fixed by the German text, so a translation with other conversions would read
  // them with the wrong type. One that swaps %s and %d gives "d;s;" instead of "s;d;" and is
  // turned down, even though the count is the same.
  return conversionsOf(original.GetString()) == conversionsOf(translated.GetString()) ? translated : original;
}

// Passed as an argument, so a percent sign inside the text is printed and not taken for a
// conversion.
void bathPrint(const CString& text) { acutPrintf(L"%s", text.GetString()); }

BATHDBX_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet) {
  // The object exists only between the construction and destruction of g_library; a message
  // outside that time gets kRetError.
  return g_app ? g_app->entryPoint(msg, packet) : AcRx::kRetError;
}

BATHDBX_EXPORT int acrxGetApiVersion() { return kAcRxApiVersion; }
