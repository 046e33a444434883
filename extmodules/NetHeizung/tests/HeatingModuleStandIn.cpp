// The heating module's class defined by the tests (the extension module calls
// it through its virtual operations, as it calls the module's own).
#include "HeatingModuleStandIn.h"

#include <corebase/DataTree.h>

namespace {
// Calls are recorded here and the prepared answers (captured, oldValveChoice, reportsToGive) are
// read from here, so a test sets its answers after the reset and before the call.
HeatingStandInLog g_log;
}

HeatingStandInLog& HeatingLog() { return g_log; }
// Assigns in place, so references from HeatingLog() stay valid. The answers return to their
// defaults too: captured false, oldValveChoice 1. Reports already held by the module object stay
// until resetNetwork().
void ResetHeatingLog() { g_log = HeatingStandInLog(); }

CKdNetHeizung2::CKdNetHeizung2() = default;
CKdNetHeizung2::~CKdNetHeizung2() = default;

CKdNetHeizung2& HeatingStandIn() {
  static CKdNetHeizung2 module;
  return module;
}

bool CKdNetHeizung2::getRohrDimensionen(bool, int, CSDimArray&) { return false; }
bool CKdNetHeizung2::setDefaultRohrsystem(bool rigid, int index) {
  g_log.defaults.push_back({rigid, index});
  return true;
}
void CKdNetHeizung2::setDeaktivierteRohre(const CString& systems, const CString& deactivated) {
  // Both lists become one entry to compare: "A#B#C#D" and "X" are logged as "A#B#C#D|X".
  g_log.materials.push_back(systems + L"|" + deactivated);
}
void CKdNetHeizung2::resetNetwork() {
  ++g_log.resets;
  m_reports.RemoveAll();
}
void CKdNetHeizung2::exportStuecklisteAsd(const CString&) {}
void CKdNetHeizung2::exportStueckliste(CASCIIExport*) {}
bool CKdNetHeizung2::initialize() { return true; }
void CKdNetHeizung2::setSettingsString(const CString& settings) { g_log.settings.push_back(settings); }
bool CKdNetHeizung2::setKatalog(const CString& key, const CString& text) {
  return CKdRnModuleExports::setKatalog(key, text);
}
bool CKdNetHeizung2::normalizeSettingsString(CString&) { return false; }
bool CKdNetHeizung2::selectRohrsystem(CWnd*, bool, int&, CString&) { return false; }
bool CKdNetHeizung2::getRohrsysteme(int&, int&, CString&, CString&) { return false; }
void CKdNetHeizung2::runCalculation() {
  ++g_log.calculations;
  // Adds to the reports already held, so a second run without resetNetwork() between them gives
  // each report again.
  for (const KdRnModule::tReport& r : g_log.reportsToGive) m_reports.Add(r);
}
// Neither runCalculation() nor resetNetwork() changes this answer; the test sets it to play a
// calculated network.
bool CKdNetHeizung2::isNetCaptured() { return g_log.captured; }
bool CKdNetHeizung2::runLabelling() {
  ++g_log.labellings;
  return true;
}
bool CKdNetHeizung2::onDocumentActivated(const CString&) { return false; }
bool CKdNetHeizung2::onDocumentClosed(const CString&) { return false; }
int CKdNetHeizung2::reservedOperation1(int, int) { return 0; }
int CKdNetHeizung2::chooseOldValveEntry() {
  ++g_log.oldValveNotices;
  // The tests expect 1 to let the calculation go on, 2 to do so and also store DontShowOldValves
  // in the scheme's settings, and 0 to stop it.
  return g_log.oldValveChoice;
}
bool CKdNetHeizung2::getArmaturStrings(CStringArray&) { return false; }
bool CKdNetHeizung2::readArmaturNode(CNode* node) {
  // A null node skips the loop and still answers true. Passing the previous match to FindChild
  // continues the search behind it.
  for (const CNode* a = node ? node->FindChild(L"HzArm") : nullptr; a; a = node->FindChild(L"HzArm", a)) {
    const CLeaf* maker = a->FindLeaf(L"HERSTELLER");
    // A valve without a maker is logged as an empty string, which keeps one entry per HzArm child.
    g_log.valveNodes.push_back(maker ? maker->GetRawData() : CString());
  }
  return true;
}
bool CKdNetHeizung2::setArmaturStrings(const CStringArray&) { return true; }
bool CKdNetHeizung2::selectArmatur(CString&, int) { return false; }
bool CKdNetHeizung2::setStrangventilAuswahl(const CString& text) {
  g_log.strangValves = text;
  return true;
}
void CKdNetHeizung2::setThermostatventilAuswahl(const CString& thermostatic, const CString& returns) {
  // Overwritten on each call, unlike the lists, so only the last pair can be checked.
  g_log.thermostatic = thermostatic;
  g_log.returnValves = returns;
}
bool CKdNetHeizung2::setErzeugerTemperaturen(const CString&, double, double) { return true; }
int CKdNetHeizung2::reservedOperation2() { return 0; }
bool CKdNetHeizung2::setHeizkoerperArmaturen(const CString& id, const CString& valve, const CString& back) {
  g_log.radiatorValves.push_back(id + L"|" + valve + L"|" + back);
  return true;
}
bool CKdNetHeizung2::getHeizkoerperDaten(const CString&, void*, void*, void*, CString&) { return false; }
bool CKdNetHeizung2::setHeizkoerperDaten(const CString&, const void*, const void*, const void*, const CString&) {
  return false;
}
bool CKdNetHeizung2::getStrangausgangDaten(const CString&, HzStrangausgangRecord&) { return false; }
bool CKdNetHeizung2::setStrangausgangDaten(const CString&, const HzStrangausgangRecord&) { return false; }
int CKdNetHeizung2::confirmDesignTemperatures(int, int, int, int) { return 0; }
