// The drinking-water module's material data: filter and colour-display
// choices, the insulation catalogue of trade 3, the pipe-material entries
// and the legacy valve records "TW_STRV" and "TW_TSTRV".
#include "MaterialSettings.h"

#include <netframework/ChoiceMenus.h>
#include <netframework/IsoCatalog.h>
#include <netframework/LegacyValves.h>
#include <netframework/MaterialEintrag.h>

#include "ModuleText.h"

// Sets up, loads and releases the module-wide material data, which lives in manager objects
// reached through getter functions. InitMaterialSettings fills the choice lists and starts the
// insulation catalogue, the load functions bring in what the drawing stores, and
// ReleaseMaterialSettings empties the entries, legacy valves and catalogue again. The trade code
// ties the entry list and the insulation catalogue to the same trade.
int g_filterResetLocalId = 10000;

namespace {
constexpr int kTradeDrinkingWater = 3;
}

void PrepareMaterialSettings() {
  // The results are dropped on purpose: calling the getters is what matters here.
  GetMaterialEintragsManager();
  GetLegacyStrvContainer();
  GetLegacyTstrvContainer();
  GetIsoManager();
}

void InitMaterialSettings() {
  FilterEintragsManager& filters = GetFilterEintragsManager();
  // Emptying both lists first lets the function run again without doubling the entries.
  filters.RemoveAll();
  filters.addEintrag(Translate(L"@Leitungstyp@Alle"), -1, 0, 0, 0, 0);
  filters.addEintrag(Translate(L"@LeitungstypTWK@PWC"), 1, 0, 0, 0, 0);
  filters.addEintrag(Translate(L"@LeitungstypTWW@PWH"), 2, 0, 0, 0, 0);
  filters.addEintrag(Translate(L"@LeitungstypTWZ@PWH-C"), 8, 0, 0, 0, 0);
  // The ids combine as bits: 10 is 2 (PWH) plus 8 (PWH-C), 65 below is 1 (PWC) plus 64 (PWC-C),
  // and -1 has every bit set.
  filters.addEintrag(Translate(L"@Leitungstyp@PWH, PWH-C"), 10, 0, 0, 0, 0);
  filters.addEintrag(Translate(L"@LeitungstypTWZ@PWC-C"), 64, 0, 0, 0, 0);
  filters.addEintrag(Translate(L"@LeitungstypTWZ@PWC, PWC-C"), 65, 0, 0, 0, 0);
  // This id marks a command, not a pipe type; it lies well above 75, the sum of the single type
  // bits used here.
  filters.addEintrag(Translate(L"lokale Einstellung zurücksetzen"), g_filterResetLocalId, 1, 0, 1, 1);

  colorDisplayEintragManager& colours = GetColorDisplayEintragManager();
  colours.RemoveAll();
  colours.setTitle(Translate(L"Anzeige der Umgebungsdaten"));
  // Key, caption and whether a separator follows the entry.
  const struct {
    const wchar_t* key;
    const wchar_t* caption;
    int separator;
  } keys[] = {{L"CLR_MATEINSTELLUNG", L"Material-Einstellung", 1},
              {L"CLR_MATERIAL", L"Rohrsystem", 1},
              {L"CLR_ISOSYSTEM", L"Dämmungssystem", 0},
              {L"CLR_ISOPROZENT", L"Prozentuale Dämmstärke (EnEV)", 0},
              {L"CLR_ISODICKE", L"Dämmungsdicke", 0},
              {L"CLR_ISOLAMBDA", L"Wärmeleitfähigkeit Dämmung", 1},
              {L"CLR_UMGTEMP", L"Umgebungs-Temperatur", 0}};
  for (const auto& k : keys) colours.addEintrag(Translate(k.caption), k.key, k.separator);

  GetMaterialEintragsManager().setTradeCode(kTradeDrinkingWater);
  SetUpIsoManager(kTradeDrinkingWater);
}

void LoadMaterialSettings(DimTabBufferClass* tables, const CString& defaultRigid, const CString& defaultFlexible) {
  MaterialEintragsManager& entries = GetMaterialEintragsManager();
  // The tables and default systems must be in place before the entries are read and resolved
  // against them.
  entries.setPipeSystems(tables, defaultRigid, defaultFlexible);
  entries.loadFromDrawing();
  entries.resolveAllPipeTables();
}

void LoadLegacyValveContainers() {
  // The two records are independent: if one fails, the other is still loaded.
  if (!GetLegacyStrvContainer().load(L"TW_STRV")) ModuleLog(L"Zeichnungsvariable \"TW_STRV\" nicht lesbar");
  if (!GetLegacyTstrvContainer().load(L"TW_TSTRV")) ModuleLog(L"Zeichnungsvariable \"TW_TSTRV\" nicht lesbar");
}

void ReloadIsoCatalogue() {
  ReleaseIsoManager();
  SetUpIsoManager(kTradeDrinkingWater);
}

void ReleaseMaterialSettings() {
  GetMaterialEintragsManager().deleteAll();
  // Once the entries are gone, the manager also lets go of the table pointer, so it cannot refer
  // to tables that are destroyed later.
  GetMaterialEintragsManager().setPipeSystems(nullptr, CString(), CString());
  GetLegacyStrvContainer().deleteChildren();
  GetLegacyTstrvContainer().deleteChildren();
  ReleaseIsoManager();
}
