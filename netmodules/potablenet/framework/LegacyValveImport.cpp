// The balancing valves of older drawings ("TW_STRV", "TW_TSTRV") turned into
// valve models of the drinking-water valve catalogue.
#include "potablenet/LegacyValveImport.h"

#include <cwchar>
#include <memory>

#include <corebase/SubStr.h>
#include <corebase/Translation.h>
#include <netframework/LegacyValves.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include <corebase/CheckedNumber.h>

using namespace vxVDIArmaturen;

namespace {

// Converts the two legacy valve containers into models of the current catalogue.
// ImportLegacyBalancingValves runs ImportContainer once per container; that walks manufacturer,
// model, design and valve, creates one new model per legacy model and has each valve filled by
// ConvertLegacyBalancingValve. The characteristic curves come from semicolon-separated text lists,
// and a pair that is not numeric is logged and left out. The legacy containers must have been
// loaded beforehand and are only read here.
constexpr wchar_t kSettingUnit[] = L"Einstellwert";

// A number written with a decimal point; false for anything else.
bool ReadNumber(const CString& text, double& value) {
  // Trims a copy, so the caller still has the original text for the log line.
  CString t = text;
  t.Trim();
  return vxNumber::Parse(t.GetString(), value);
}

// Counts positions until both lists are empty at the same one. "1;2;3" with "10;20" gives 3, and
// the third pair then fails as a number and is logged. "1;;3" with "5;;7" gives 1, because
// position 2 is empty in both.
int PairCount(const CString& a, const CString& b) {
  int n = 0;
  while (!vxStrUtil::GetSubStr(a, n + 1, L';').IsEmpty() || !vxStrUtil::GetSubStr(b, n + 1, L';').IsEmpty()) ++n;
  return n;
}

void LogSkippedPair(const vxARMATUR& valve, int pair, const CString& first, const CString& second) {
  CString line;
  line.Format(L"Alte Strangarmatur \"%s\" DN %d: Wertepaar %d (\"%s\", \"%s\") ist keine Zahl, übergangen",
              valve.m_articleNumber.GetString(), valve.m_dn, pair + 1, first.GetString(), second.GetString());
  ModuleLog(line);
}

// One model per legacy model of every manufacturer, each valve converted.
int ImportContainer(const vxArmaturenContainer& legacy, enArmaturenTyp selection, en700ArmaturTyp valveType,
                    bool typeAtOnce) {
  int models = 0;
  for (int h = 0; h < legacy.getChildCount(); ++h) {
    const auto* maker = dynamic_cast<const vxArmaturenHersteller*>(legacy.getChild(h));
    // At each level, children of an unexpected type, and null ones, are skipped.
    if (!maker) continue;
    for (int m = 0; m < maker->getChildCount(); ++m) {
      const auto* oldModel = dynamic_cast<const vxARMATURENModell*>(maker->getChild(m));
      if (!oldModel) continue;
      auto model = std::make_unique<vxArmaturenModell>();
      model->setArmaturenTyp(selection);
      model->setHersteller(maker->m_name);
      model->setModellTyp(oldModel->m_name);
      // Thermostatic models get their valve type before the first valve is created. Balancing
      // models get it only when a valve has been added, so one without valves keeps the type it
      // was constructed with.
      if (typeAtOnce) model->setArmaturTyp(valveType);
      for (int d = 0; d < oldModel->getChildCount(); ++d) {
        const auto* design = dynamic_cast<const vxArmaturenAusf*>(oldModel->getChild(d));
        if (!design) continue;
        for (int v = 0; v < design->getChildCount(); ++v) {
          const auto* old = dynamic_cast<const vxARMATUR*>(design->getChild(v));
          if (!old) continue;
          vxArmatur* valve = vxArmaturenModell::createArmatur(selection);
          if (!valve) continue;
          // The valve joins the model first and is filled afterwards through the same pointer,
          // which relies on the model keeping this very object.
          model->addArmatur(valve);
          valve->setAusfuehrung(design->m_name);
          model->setArmaturTyp(valveType);
          ConvertLegacyBalancingValve(*valve, *old);
        }
      }
      CString line;
      // The count must be read before release() below, which leaves the pointer empty.
      line.Format(L"Alte Strangarmatur übernommen: %s %s, %d Armaturen (Ventiltyp %d)", maker->m_name.GetString(),
                  oldModel->m_name.GetString(), model->getArmaturCount(), static_cast<int>(selection));
      ModuleLog(line);
      // Ownership passes to the catalogue container. A model that received no valves is appended
      // and counted too.
      TwArmaturContainer::instance().append(model.release());
      ++models;
    }
  }
  return models;
}

}  // namespace

void BuildLegacyKvCurve(vxArmaturDross* valve, const vxArmaturSTRV* legacy) {
  if (!valve || !legacy) return;
  CKurve curve;
  curve.setUnitX(vxTranslation::TranslateUnits(L"m³/h"));
  // The unit must already be set on the valve, which is why the caller assigns it before building
  // the curve.
  curve.setUnitY(valve->m_sEinstellEinheit);
  // From the last pair to the first, each in front: the curve keeps the
  // legacy order.
  for (int i = PairCount(legacy->m_kvValues, legacy->m_settings) - 1; i >= 0; --i) {
    const CString kvText = vxStrUtil::GetSubStr(legacy->m_kvValues, i + 1, L';');
    const CString settingText = vxStrUtil::GetSubStr(legacy->m_settings, i + 1, L';');
    double kv = 0, setting = 0;
    if (!ReadNumber(kvText, kv) || !ReadNumber(settingText, setting)) {
      LogSkippedPair(*legacy, i, kvText, settingText);
      continue;
    }
    // For the settings "1;2;3" the loop inserts 3, then 2, then 1 at index 0, which leaves 1, 2,
    // 3.
    curve.insertAt(0, curveNode(static_cast<float>(setting), CString(), static_cast<float>(kv), 0.0f));
  }
  // The valve's curve is replaced even if no pair could be read; it is then empty.
  valve->m_kurveDross = curve;
}

void BuildLegacySettingCurves(vxArmaturThermoDross* valve, const vxArmaturTSTRV* legacy) {
  if (!valve || !legacy) return;
  CEinstellungKurve curve;
  for (int s = legacy->getChildCount() - 1; s >= 0; --s) {
    const vxTSTRVEinstellung* record = legacy->getSetting(s);
    if (!record) continue;
    // One curve object serves all records, so the points of the previous record must go first.
    curve.removeData();
    CString setting;
    // %g drops trailing zeros: 55.0 becomes "55", 57.5 stays "57.5".
    setting.Format(L"%g", record->m_value1);
    curve.setEinstellung(setting);
    for (int i = 0; i < PairCount(record->m_kvValues, record->m_temperatures); ++i) {
      const CString kvText = vxStrUtil::GetSubStr(record->m_kvValues, i + 1, L';');
      const CString tempText = vxStrUtil::GetSubStr(record->m_temperatures, i + 1, L';');
      double kv = 0, temperature = 0;
      if (!ReadNumber(kvText, kv) || !ReadNumber(tempText, temperature)) {
        LogSkippedPair(*legacy, i, kvText, tempText);
        continue;
      }
      curve.add(curveNode(static_cast<float>(temperature), CString(), static_cast<float>(kv), 0.0f));
    }
    // Walking the records backwards and inserting in front keeps their order and puts them ahead
    // of curves already on the valve.
    valve->m_kurven.insert(valve->m_kurven.begin(), curve);
  }
}

// The common data is copied for every legacy valve; the curves follow only if the legacy type and
// the new type belong together.
void ConvertLegacyBalancingValve(vxArmatur& valve, const vxARMATUR& legacy) {
  valve.setArtikelNr(legacy.m_articleNumber);
  valve.setDN(legacy.m_dn);
  valve.setMaxTemp(legacy.m_maxTemperature);
  valve.setMaxDifferenzdruck(legacy.m_maxDeltaP);
  valve.setKvs(legacy.m_kvs);
  if (const auto* strv = dynamic_cast<const vxArmaturSTRV*>(&legacy)) {
    if (auto* dross = dynamic_cast<vxArmaturDross*>(&valve)) {
      dross->m_sEinstellEinheit = kSettingUnit;
      dross->m_fKvThermDesinf = static_cast<float>(legacy.m_kvs);
      BuildLegacyKvCurve(dross, strv);
    }
  } else if (const auto* tstrv = dynamic_cast<const vxArmaturTSTRV*>(&legacy)) {
    // The cast may give null; the callee checks for that and returns.
    BuildLegacySettingCurves(dynamic_cast<vxArmaturThermoDross*>(&valve), tstrv);
  }
}

// False means only that both containers were empty. True does not promise that a model was
// created.
bool ImportLegacyBalancingValves() {
  const vxArmaturenContainer& strv = GetLegacyStrvContainer();
  const vxArmaturenContainer& tstrv = GetLegacyTstrvContainer();
  if (strv.getChildCount() == 0 && tstrv.getChildCount() == 0) return false;
  const int balancing = ImportContainer(strv, AT_STRANGVENTIL, AT_1702, false);
  const int thermostatic = ImportContainer(tstrv, AT_THERMOSTRANGVENTIL, AT_1703, true);
  CString line;
  line.Format(L"Alte Strangarmaturen übernommen: %d Strangventil-Modelle, %d Thermostat-Modelle", balancing,
              thermostatic);
  ModuleLog(line);
  return true;
}
