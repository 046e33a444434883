// The heat-transfer fluids kept in the drawing (global and per installation), their files in the
// module's "Calculation\" folder, their editors, and the fluid physics over them.
#include "netmodel/CHzMediumManager.h"

#include <cmath>

#include <afx/path.h>
#include <corebase/Localizer.h>
#include <corebase/Logger.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFolders.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzModelSettings.h"

namespace {

CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// "HZ_..." in heating, "KA_..." in cooling.
CString VariableName(const wchar_t* name) { return (GetHzNetKind() == 1 ? L"KA_" : L"HZ_") + CString(name); }

// The index is the fluid's place in the stored list, not its pin: 3 gives "HZ_FLUID_3" in heating
// and "KA_FLUID_3" in cooling.
CString FluidVariable(int index) {
  CString name;
  name.Format(L"%s%d", VariableName(L"FLUID_").GetString(), index);
  return name;
}

// A fluid read from a text or file is used only with rows whose values are all finite.
bool HasUsableRows(const MediumTabClass& medium) {
  // A table without rows is refused here, so ReadMedium and LoadMediumPath need no row count test
  // of their own.
  if (medium.GetTablen() < 1) return false;
  for (int i = 0; i < medium.GetTablen(); ++i)
    if (!std::isfinite(medium.GetRho(i)) || !std::isfinite(medium.GetCp(i)) || !std::isfinite(medium.GetNy(i)))
      return false;
  return true;
}

// On failure the medium is emptied, so a half-read table never stays behind and the caller can
// fill the same object from another place, as loadGlobalMedium does.
bool ReadMedium(MediumTabClass& medium, const CString& text) {
  if (medium.readFromString(text) && HasUsableRows(medium)) return true;
  medium.removeData();
  return false;
}

// A missing file leaves the medium as it came. A file that is there but gives no usable table
// empties it, so loadMediumFile can try its next candidate on the same object.
bool LoadMediumPath(MediumTabClass& medium, const CString& path) {
  const CString file = CLocalizer::instance()->GetLocalizedFile(path);
  if (!PathFileExists(file)) return false;
  if (medium.LoadMedium(file) && HasUsableRows(medium)) return true;
  medium.removeData();
  return false;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A relative name without ".." parts (and no drive).
bool IsPlainRelative(const CString& name) {
  if (name.IsEmpty() || IsSeparator(name[0]) || name.Find(L':') >= 0) return false;
  const std::wstring& s = name.str();
  size_t start = 0;
  // Running up to start == size makes a trailing separator show up as an empty last part.
  // "Sole\a.mdd" passes; "Sole\", "Sole\\a.mdd" and "Sole\..\a.mdd" are refused.
  while (start <= s.size()) {
    size_t end = start;
    while (end < s.size() && !IsSeparator(s[end])) ++end;
    if (s.compare(start, end - start, L"..") == 0 || end == start) return false;
    start = end + 1;
  }
  return true;
}

// The fluid folder value: a bare name, or a path inside the fluid folder, split into folder
// (ending with a separator) and name. False for a path anywhere else.
bool SplitFluidPath(const CString& text, const CString& calcFolder, CString& folder, CString& name) {
  int last = -1;
  for (int i = 0; i < text.GetLength(); ++i)
    if (IsSeparator(text[i])) last = i;
  if (last < 0) {
    folder = calcFolder;
    name = text;
    return IsPlainRelative(name);
  }
  // Compared with the separators of the fluid folder, ignoring case.
  CString given = text;
  given.Replace(L'/', L'\\');
  CString base = calcFolder;
  base.Replace(L'/', L'\\');
  // A text as long as the folder itself is refused too, since no file name would be left. With the
  // folder "X:\Calculation\" the text "x:/calculation/Sole/a.mdd" gives the rest "Sole\a.mdd", the
  // folder "X:\Calculation\Sole\" and the name "a.mdd".
  if (base.IsEmpty() || given.GetLength() <= base.GetLength() || given.Left(base.GetLength()).CompareNoCase(base) != 0)
    return false;
  const CString rest = given.Mid(base.GetLength());
  if (!IsPlainRelative(rest)) return false;
  // For a file directly in the folder last is -1: Left(0) adds nothing to the base and Mid(0) is
  // the whole rest.
  last = rest.ReverseFind(L'\\');
  folder = base + rest.Left(last + 1);
  name = rest.Mid(last + 1);
  return !name.IsEmpty();
}

}  // namespace

CHzMediumManager& CHzMediumManager::instance() {
  static CHzMediumManager manager;
  return manager;
}

// Empty when the module has no layout folder; loadMediumFile then reads no file at all.
CString CHzMediumManager::getCalculationFolder() {
  const CString content = GetModuleLayoutFolder();
  return content.IsEmpty() ? CString() : content + L"Calculation\\";
}

// A negative number stands for the global fluid, and a pin that is no longer in the list falls
// back to it as well, so there is always a fluid to refer to. Code that must tell the two cases
// apart asks findMedium.
MediumTabClass& CHzMediumManager::getMedium(int number) {
  if (number >= 0)
    if (MediumTabClass* medium = findMedium(number)) return *medium;
  return m_global;
}

// The search runs from the back, so of two fluids with the same pin the one added last is found.
MediumTabClass* CHzMediumManager::findMedium(int pin) {
  for (size_t i = m_media.size(); i-- > 0;)
    if (m_media[i]->GetID() == pin) return m_media[i].get();
  return nullptr;
}

// Takes ownership and returns the new pin, or -1 for null. Pins come from a counter and not from
// the list's size, so the pin of a removed fluid is not handed out again and a source that still
// holds it does not end up with a different fluid. The drawing is not written here; that takes
// saveMedia.
int CHzMediumManager::addMedium(std::unique_ptr<MediumTabClass> medium) {
  if (!medium) return -1;
  const int pin = m_lastUsedPin + 1;
  m_lastUsedPin = pin;
  medium->SetID(pin);
  m_media.push_back(std::move(medium));
  return pin;
}

void CHzMediumManager::removeMedium(int pin) {
  std::erase_if(m_media, [pin](const std::unique_ptr<MediumTabClass>& m) { return m->GetID() == pin; });
}

CString CHzMediumManager::getMediumDisplayName(int pin) {
  if (pin < 0) return CString(m_global.GetName()) + L" (" + TranslateModuleText(L"von Global") + L")";
  if (MediumTabClass* medium = findMedium(pin)) return medium->GetName();
  return TranslateModuleText(L"Unbekanntes Medium");
}

// Answers true whenever use cannot be judged (no network, no current installation, or
// GetHzChooseAllParameters off), which keeps editInstallationMedium from removing the fluid.
bool CHzMediumManager::isMediumShared(int pin) const {
  const CHzRodevuze* network = GetHzNetwork();
  if (!network || !network->getCurrentAnlage() || !GetHzChooseAllParameters()) return true;
  int users = 0;
  for (const vxNetAnlage* installation : network->getAnlagen()) {
    for (const vxNetBauteil* source : installation->getSources())
      if (source->getFluidIndex() == pin) {
        // Installations are counted, not sources: two sources of one installation with this pin
        // make one user, hence the break.
        ++users;
        break;
      }
  }
  return users > 1;
}

// clear has to come first, because loadInstallationMedia only appends to the list. The result is
// true even when no fluid could be read.
bool CHzMediumManager::reload() {
  clear();
  loadGlobalMedium();
  loadInstallationMedia();
  return true;
}

void CHzMediumManager::clear() {
  m_global.removeData();
  m_globalStored = false;
  m_media.clear();
}

// The drawing's own fluid text is tried first, then the file named by oldVariable, then
// Wasser.mdd. m_globalStored is true only for the first case, and editGlobalMedium uses it to
// decide whether the fluid's name may be replaced.
bool CHzMediumManager::loadGlobalMedium() {
  m_global.removeData();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (cad) cad->getStringVariable(Module(), VariableName(L"FLUID"), text, 0);
  text.Trim();
  m_globalStored = ReadMedium(m_global, text);
  if (!m_globalStored) {
    const CString oldVariable = GetHzNetKind() == 1 ? L"MEDIUM_KAELTE" : L"MEDIUM_HEIZUNG";
    loadMediumFile(oldVariable, L"Wasser.mdd", m_global);
    if (cad) cad->storeStringVariable(Module(), oldVariable, CString(), 0);
  }
  return m_global.GetTablen() > 0;
}

void CHzMediumManager::loadInstallationMedia() {
  m_lastUsedPin = 0;
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  int pin = 0;
  if (cad->getIntVariable(Module(), VariableName(L"LASTUSED_FLUID_PIN"), pin, 0)) m_lastUsedPin = pin;
  // The texts are numbered from 0 without gaps, so the first variable that cannot be read ends the
  // list. A text that gives no usable fluid is skipped and the count goes on.
  for (int i = 0;; ++i) {
    CString text;
    if (!cad->getStringVariable(Module(), FluidVariable(i), text, 0)) break;
    text.Trim();
    auto medium = std::make_unique<MediumTabClass>();
    if (ReadMedium(*medium, text)) m_media.push_back(std::move(medium));
  }
}

// Rewrites the numbered texts in list order, so places left by removed fluids close up; the fluids
// are told apart by their pins, not by these numbers.
void CHzMediumManager::saveMedia() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  int i = 0;
  for (; i < getMediumCount(); ++i) {
    CString text;
    m_media[static_cast<size_t>(i)]->writeToString(text);
    cad->storeStringVariable(Module(), FluidVariable(i), text, 0);
  }
  // Goes on where the first loop stopped and empties texts left from a longer list. With two
  // fluids now and three stored before, 0 and 1 are written, 2 is emptied and the loop ends at 3.
  for (CString old;; ++i) {
    if (!cad->getStringVariable(Module(), FluidVariable(i), old, 0)) break;
    cad->storeStringVariable(Module(), FluidVariable(i), CString(), 0);
  }
  // The counter is stored along with the fluids so that pins given out before a reload are not
  // given out again after it.
  cad->storeIntVariable(Module(), VariableName(L"LASTUSED_FLUID_PIN"), m_lastUsedPin, 0);
}

void CHzMediumManager::saveGlobalMedium() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CString text;
  m_global.writeToString(text);
  cad->storeStringVariable(Module(), VariableName(L"FLUID"), text, 0);
}

// Returns true with the first candidate that gives a usable table. For a value naming "Sole\a.mdd"
// inside the fluid folder these are that file, then "a.mdd" directly in the folder, then
// defaultName.
bool CHzMediumManager::loadMediumFile(const CString& variable, const CString& defaultName, MediumTabClass& medium) {
  medium.removeData();
  CString text;
  if (CADWrapper* cad = CadInterface::Get()) cad->getStringVariable(Module(), variable, text, 0);
  text.Trim();
  if (text.IsEmpty()) text = defaultName;
  const CString calcFolder = getCalculationFolder();
  CString folder, name;
  if (!SplitFluidPath(text, calcFolder, folder, name)) {
    // Only files of the fluid folder are read.
    CLogger::LogFormat(L"Mediendatei außerhalb des Ordners \"Calculation\" nicht gelesen: %s; es gilt %s",
                       text.GetString(), defaultName.GetString());
    folder = calcFolder;
    name = defaultName;
  }
  // With an empty folder the candidates would be bare names, looked up relative to the process's
  // current directory.
  if (calcFolder.IsEmpty()) return false;
  for (const CString& path : {folder + name, calcFolder + name, calcFolder + defaultName})
    if (LoadMediumPath(medium, path)) return true;
  return false;
}

void CHzMediumManager::editGlobalMedium(CWnd* parent) {
  m_global.SetInitialPath(getCalculationFolder());
  // A fluid read from a file is the "Globales Medium"; a name given in this dialog stays.
  if (!m_globalStored || CString(m_global.GetName()).Trim().IsEmpty())
    m_global.SetName(TranslateModuleText(L"Globales Medium"));
  m_global.m_bShowLoadSave = true;
  m_global.m_bSaveOnOK = false;
  // The dialog works on m_global itself, so row count, name and file have to be noted before it
  // opens to be compared afterwards.
  const int rows = m_global.GetTablen();
  const CString name = m_global.GetName();
  // The file the fluid names (the table's path name is the editor's, empty before its first run).
  const CString path = m_global.GetFileName();
  if (m_global.MediumDlg(parent) != 1) return;
  saveGlobalMedium();
  m_globalStored = true;
  if (m_global.GetTablen() == rows && name == m_global.GetName() && path == m_global.GetFileName()) return;
  // How the changed fluid acts on the consumers becomes the next design run's mode; the network
  // stays captured but not calculated.
  CTemperaturDialog question(parent);
  question.hint = TranslateModuleText(
      L"Ver\u00e4nderung der Medien-Eigenschaften: Wie soll sich die \u00c4nderung auf die Verbraucher (und deren "
      L"Auslegungsdaten) im Projekt auswirken?");
  question.caption = TranslateModuleText(L"Medieneigenschaften \u00e4ndern");
  if (question.DoModal() != IDOK) return;
  if (CHzKonfiguration* c = GetHzKonfiguration()) {
    c->designMode = question.choice;
    c->save();
  }
  LowerHzNetworkState(1);
}

// number goes in as a pin or a negative value for the global fluid, and comes out as the pin now
// in use, or -1. An existing fluid is edited in place, so the change reaches every installation
// with that pin.
void CHzMediumManager::editInstallationMedium(CWnd* parent, int& number) {
  MediumTabClass* existing = number >= 0 ? findMedium(number) : nullptr;
  std::unique_ptr<MediumTabClass> fresh;
  if (!existing) fresh = std::make_unique<MediumTabClass>();
  MediumTabClass& medium = existing ? *existing : *fresh;
  medium.m_bShowLoadSave = true;
  medium.m_bAllowEmpty = true;
  medium.m_bSaveOnOK = false;
  medium.SetInitialPath(getCalculationFolder());
  medium.SetName(TranslateModuleText(L"Anlagenbezogenes Medium"));
  if (medium.MediumDlg(parent) != 1) return;
  if (medium.GetTablen() > 0) {
    // A fresh fluid joins the list only here, once the dialog was accepted with rows in the table;
    // in the other cases it is destroyed on return.
    if (fresh) number = addMedium(std::move(fresh));
    saveMedia();
    return;
  }
  if (existing && !isMediumShared(number)) removeMedium(number);
  // An accepted empty table means the installation goes back to the global fluid, which getMedium
  // returns for -1.
  number = -1;
}

namespace {

// The member pointer picks the property. A value that is not finite or not above 1e-10 is replaced
// by the fallback, so the result is always positive and the functions below may divide by it.
double Property(int number, double T, double (MediumTabClass::*get)(double) const, double fallback) {
  // The table finds no neighbouring rows for a temperature that is not a number.
  if (!std::isfinite(T)) return fallback;
  const double value = (CHzMediumManager::instance().getMedium(number).*get)(T);
  return value > 1e-10 && std::isfinite(value) ? value : fallback;
}

}  // namespace

// The fallbacks of these three are round values near those of water, in kg/m³, m²/s and J/(kg K).
double GetFluidDensity(int number, double T) { return Property(number, T, &MediumTabClass::Rho, 1000.0); }
double GetFluidViscosity(int number, double T) { return Property(number, T, &MediumTabClass::Ny, 1e-6); }
double GetFluidHeatCapacity(int number, double T) { return Property(number, T, &MediumTabClass::Cp, 4200.0); }

double CalcMassFlowFromHeat(int number, double Q, double T1, double T2) {
  const double cp = GetFluidHeatCapacity(number, (T1 + T2) / 2.0);
  if (std::fabs(T1 - T2) < 1e-10) return 0.0;
  return Q / (cp * (T1 - T2));
}

double CalcHeatFromMassFlow(int number, double m, double T1, double T2) {
  return GetFluidHeatCapacity(number, (T1 + T2) / 2.0) * m * (T1 - T2);
}

double CalcMassFlowFromSpread(int number, double Q, double dT, double T) {
  // Written as a negated comparison so that NaN is caught too. A negative spread gives 0, unlike
  // in CalcMassFlowFromHeat, which accepts both signs.
  if (!(dT >= 1e-10)) return 0.0;
  return Q / (dT * GetFluidHeatCapacity(number, T));
}

bool CalcOutletTemperature(int number, double Q, double m, double Tin, double& Tout) {
  if (!(std::fabs(m) >= 1e-10)) return false;
  double T = Tin - Q / (m * GetFluidHeatCapacity(number, Tin));
  for (int step = 0; step < kMaxOutletTemperatureSteps; ++step) {
    const double next = Tin - Q / (m * GetFluidHeatCapacity(number, (Tin + T) / 2.0));
    if (std::isnan(next)) return false;
    if (std::fabs(next - T) < 1e-4) {
      Tout = T;
      return true;
    }
    T = next;
  }
  return false;
}

// The water approaches the ambient temperature exponentially along the pipe. For L 100, k 0.2, m
// 0.05 and cp 4200 the exponent is -20/210, so about 0.909 of the difference to Ta remains: from
// 343.15 K at 283.15 K ambient it leaves with about 337.7 K.
double CalcPipeOutletTemperature(const double& L, const double& Ta, const double& Tin, const double& m, const double& k,
                                 const double& cp) {
  if (L <= 0.0) return Tin;
  // Without flow the division below has no meaning; standing water is taken to have reached the
  // ambient temperature.
  if (m * cp <= 0.0) return Ta;
  return Ta - std::exp(-L * k / (m * cp)) * (Ta - Tin);
}
