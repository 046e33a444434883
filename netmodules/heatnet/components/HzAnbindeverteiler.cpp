// The storey manifold: zeta or fixed loss by side marks, dimensions, records, labels, bill.
#include "netmodel/HzAnbindeverteiler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netframework/LabelInfo.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/ArtikelSetStrings.h>
#include <netframework/CabinetSets.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/vxNetObject.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzFittingMaterial.h"

namespace {
float ManifoldFinite(double value) { return std::isfinite(value) ? static_cast<float>(value) : 0.0f; }
}  // namespace

HzAnbindeverteiler::HzAnbindeverteiler(const CString& id) : HzBauteilFrame(id, HZ_ANBINDEVERTEILER) {
  HzAnbindeverteiler::setDefaults();
}

vxNetBauteil* HzAnbindeverteiler::create(const CString& id) { return new (std::nothrow) HzAnbindeverteiler(id); }

void HzAnbindeverteiler::setDefaults() {
  cabinetSetIndex = -1;
  zetaIn = 1.0f;
  zetaOut = 0.5f;
  pressureDifference = 0.0f;
  setLinked(true);
  m_dims.assign(static_cast<size_t>(getAnschlussCount()), SDim());
}

void HzAnbindeverteiler::resizeDimensions() {
  if (m_dims.size() != static_cast<size_t>(getAnschlussCount()))
    m_dims.assign(static_cast<size_t>(getAnschlussCount()), SDim());
}

bool HzAnbindeverteiler::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    double in = 0.0, out = 0.0, dp = 0.0;
    if (!filer.readDouble(in) || !filer.readDouble(out) || !filer.readDouble(dp)) return false;
    zetaIn = ManifoldFinite(in);
    zetaOut = ManifoldFinite(out);
    pressureDifference = ManifoldFinite(dp);
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    return filer.readInt32(cabinetSetIndex);
  }
  return true;
}

bool HzAnbindeverteiler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeDouble(zetaIn);
    filer.writeDouble(zetaOut);
    filer.writeDouble(pressureDifference);
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(cabinetSetIndex);
  }
  return filer.status();
}

bool HzAnbindeverteiler::readLegacyXData() {
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes) || (bytes.size() != 16 && bytes.size() > 12)) return false;
  // Values the record lacks read as 0.
  unsigned char b[16] = {};
  std::memcpy(b, bytes.data(), bytes.size());
  float values[3];
  std::memcpy(values, b, sizeof values);
  zetaIn = ManifoldFinite(values[0]);
  zetaOut = ManifoldFinite(values[1]);
  pressureDifference = ManifoldFinite(values[2]);
  if (bytes.size() == 16)
    std::memcpy(&cabinetSetIndex, b + 12, 4);
  else
    cabinetSetIndex = -1;
  return true;
}

bool HzAnbindeverteiler::readParameterValues() {
  struct {
    const wchar_t* key;
    int unit;
    float* target;
  } params[] = {{L"VX_HT_ZETA_IN", 22003, &zetaIn},
                {L"VX_HT_ZETA_OUT", 22003, &zetaOut},
                {L"VX_HT_PRESSURE_DIFFERENCE", 19001, &pressureDifference}};
  bool taken = false;
  for (const auto& p : params) {
    double value = 0.0;
    if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(p.key), p.unit, value)) continue;
    if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) continue;
    *p.target = static_cast<float>(value);
    taken = true;
  }
  return taken;
}

CString HzAnbindeverteiler::getLabelElementKey() const { return MakeNetKindKey(L"VX_HT_MANIFOLD_STOREY"); }

CLabelInfoArmaturList& HzAnbindeverteiler::getLabelInfos() {
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild())
    AddHzLabelTable(list, L"@Label-Element@Verteiler (Stockwerk)", HZ_ANBINDEVERTEILER, {},
                    {
                        {L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
                        {L"@Label@Zeta (Eingang)", L"VX_HT_ZETA_IN", 15, 0},
                        {L"@Label@Zeta (Ausgang)", L"VX_HT_ZETA_OUT", 16, 0},
                        {L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 0, 1},
                    });
  return list;
}

bool HzAnbindeverteiler::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key, const wchar_t* shortCode) {
    return IsNetKindKey(attribute.key, key) || attribute.key.Compare(shortCode) == 0;
  };
  auto number = [&](double value, int unit, int conversion, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = conversion;
    attribute.precision = decimals;
    return true;
  };
  const bool fixed = pressureDifference > 0.0f;
  if (is(L"VX_HT_ZETA_IN", L"ZTA_IN")) return number(fixed ? 0.0 : zetaIn, 22003, 1000000, 2);
  if (is(L"VX_HT_ZETA_OUT", L"ZTA_OUT")) return number(fixed ? 0.0 : zetaOut, 22003, 1000000, 2);
  if (is(L"VX_HT_PRESSURE_DIFFERENCE", L"DP")) return number(fixed ? pressureDifference : 0.0, 19001, 19001, 0);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

void HzAnbindeverteiler::assignSupplyReturnSides(vxNetTeilstrecke* first, vxNetTeilstrecke* second) {
  MarkHzConnectionsBySections(*this, first, second);
}

bool HzAnbindeverteiler::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  zetaIn = 1.0f;
  zetaOut = 0.5f;
  pressureDifference = 0.0f;
  if (!tecData) return true;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    double value = 0.0;
    if (!row || row->getRawValue().IsEmpty() || !ParseHzTecNumber(row->getRawValue(), value)) continue;
    const CString tag = row->getTag().Left(4);
    if (tag.CompareNoCase(L"#ZVE") == 0)
      zetaIn = static_cast<float>(value);
    else if (tag.CompareNoCase(L"#ZVA") == 0)
      zetaOut = static_cast<float>(value);
    else if (tag.CompareNoCase(L"#DPP") == 0)
      pressureDifference = static_cast<float>(value * 100.0);
  }
  return true;
}

CHzDruckverlustDaten& HzAnbindeverteiler::getDruckverlustDaten(const vxNetTeilstrecke* section) {
  return section ? GetDruckverlustDaten(m_records, section) : getOwnDruckverlustDaten();
}

void HzAnbindeverteiler::prepareCalculation(vxNetTeilstrecke* section) {
  if (!section) return;
  CHzDruckverlustDaten& r = getDruckverlustDaten(section);
  r.clearResults();
  const int n = getAnschlussCount();
  if (n < 2) return;
  std::vector<const vxNetTeilstrecke*> sections(static_cast<size_t>(n), nullptr);
  int zeros = 0, ones = 0, zeroAt = -1, oneAt = -1;
  for (int i = 0; i < n; ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    if (!c) return;
    sections[static_cast<size_t>(i)] = c->connected ? c->connected->getTeilstrecke() : nullptr;
    if (c->flowDirection == 0) {
      ++zeros;
      zeroAt = i;
    } else if (c->flowDirection == 1) {
      ++ones;
      oneAt = i;
    }
  }
  bool inlet = false;
  int main = -1;
  if (zeros == 1 && ones >= 1) {
    inlet = true;
    main = zeroAt;
  } else if (ones == 1 && zeros >= 1) {
    main = oneAt;
  } else {
    return;
  }
  const bool fixed = pressureDifference > 0.0f;
  double zeta = 0.0;
  if (section == sections[static_cast<size_t>(main)]) {
    if (fixed) {
      r.setFixedPressureLoss(pressureDifference);
      return;
    }
    zeta = inlet ? zetaIn : zetaOut;
  } else {
    if (fixed) return;
    zeta = inlet ? zetaOut : zetaIn;
  }
  r.setFittingZeta(zeta);
}

SDim* HzAnbindeverteiler::getConnectionDimension(vxNetBauteil* neighbour) {
  resizeDimensions();
  const int index = neighbour ? findAnschlussIndex(neighbour) : -1;
  return index >= 0 ? &m_dims[static_cast<size_t>(index)] : nullptr;
}

int16_t HzAnbindeverteiler::assignDimension() {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.DN = 0;
  r.connectionDN = 0;
  const int n = getAnschlussCount();
  if (n == 0) return -4;
  resizeDimensions();
  for (int i = 0; i < n; ++i) {
    vxNetBauteil* joined = nullptr;
    if (!getConnectedBauteil(i, joined) || !joined) return -4;
    SDim& own = m_dims[static_cast<size_t>(i)];
    if (const SDim* facing = joined->getConnectionDimension(this); facing && facing->DN != own.DN) {
      own.DN = facing->DN;
      own.di = facing->di;
      own.armatur = facing->armatur;
      own.name.Format(TranslateModuleText(L"DN %d"), own.DN);
    }
    if (own.DN > r.DN) {
      r.DN = static_cast<int16_t>(own.DN);
      r.connectionDN = static_cast<int16_t>(own.armatur);
      r.innerDiameter = static_cast<float>(own.di);  // the record keeps mm
    }
  }
  // A neighbouring manifold on a branch takes the largest connection (both entries of the joint
  // name it), and its section is sized and calculated again with it; the neighbour's own update
  // goes no further.
  static bool s_updatingNeighbour = false;
  for (int i = 0; i < n; ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    auto* other = c ? dynamic_cast<HzAnbindeverteiler*>(c->connected) : nullptr;
    if (!other || c->flowDirection == 0) continue;
    for (SDim* entry : {&m_dims[static_cast<size_t>(i)], other->getConnectionDimension(this)}) {
      if (!entry) continue;
      entry->DN = r.DN;
      entry->di = r.innerDiameter;
      entry->armatur = r.connectionDN;
      entry->name.Format(TranslateModuleText(L"DN %d"), r.DN);
    }
    vxNetTeilstrecke* section = other->getTeilstrecke();
    if (!section || s_updatingNeighbour) continue;
    s_updatingNeighbour = true;
    section->adjustDimensions();
    section->calculateFlow();
    section->calculatePressureLoss();
    s_updatingNeighbour = false;
  }
  return r.DN;
}

int32_t HzAnbindeverteiler::getDimensionText(CString& text) const {
  text.Empty();
  const int n = std::min<int>(getAnschlussCount(), static_cast<int>(m_dims.size()));
  if (n == 0) return 0;
  int main = 0;
  for (int i = 0; i < n; ++i)
    if (getAnschlussAt(i) && getAnschlussAt(i)->flowDirection == 0) {
      main = i;
      break;
    }
  CString list;
  int last = 0;
  for (int i = 0; i < n; ++i) {
    if (i == main) continue;
    if (!list.IsEmpty()) list += L"/";
    list.AppendFormat(L"%d", m_dims[static_cast<size_t>(i)].DN);
    last = m_dims[static_cast<size_t>(i)].DN;
  }
  CString mainText;
  mainText.Format(TranslateModuleText(L"DN %d"), m_dims[static_cast<size_t>(main)].DN);
  text = list.IsEmpty() ? mainText : list + L"x" + mainText;
  return last;
}

namespace {
// The text drawing variable of the manifold-cabinet set table of the network kind.
CString StandardCabinetSetTable() {
  CString value;
  CADWrapper* cad = CadInterface::Get();
  const wchar_t* name = GetHzNetKind() == 1 ? L"STDVERTEILER_KAELTE" : L"STDVERTEILER_HEIZUNG";
  if (!cad || !cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), name, value, 2))
    value.Empty();
  return value;
}

// The first set (a group row) of the table, 0 without.
MATHANDLE FirstCabinetSet(MATHANDLE table) {
  MATHANDLE row = 0;
  return table && matdbGetFirstRow(table, row) == MATDB_OK ? row : 0;
}
}  // namespace

INT_PTR HzAnbindeverteiler::showConnectionDialog(CWnd* parent) {
  if (hasReturnPipeConnected()) {
    ShowModuleMessageBox(TranslateModuleText(L"Verteiler-Material bitte am Vorlauf editieren."), MB_ICONINFORMATION);
    return 2;
  }
  CArtikelSet& cabinet = getArtikelSet(0);
  LoadArtikelSetFromStrings(getMaterialStrings(), cabinet);
  CHzKonfiguration* config = GetHzKonfiguration();
  if (config && config->netState > 2) config->netState = 2;
  // The sets are those of the configuration's catalogue.
  if (config && !config->catalogueKey.IsEmpty()) matdbSelectCatalog(config->catalogueKey);
  CDrawingVariableList& systems = GetHzManufacturerSystems();
  CString tableName;
  if (cabinetSetIndex >= 0) {
    tableName = systems.GetAt(cabinetSetIndex);
    MATHANDLE known = 0;
    if (tableName.IsEmpty() || matdbFindNode(0, tableName, known) != MATDB_OK) {
      CString text;
      if (tableName.IsEmpty())
        text = TranslateModuleText(L"Gewählter Hersteller ist nicht mehr vorhanden!\nHersteller wird zurückgesetzt.");
      else
        text.Format(
            TranslateModuleText(L"Gewählter Hersteller %s ist nicht mehr vorhanden!\nHersteller wird zurückgesetzt."),
            tableName.GetString());
      ShowModuleMessageBox(text, MB_ICONINFORMATION);
      cabinetSetIndex = -1;
    }
  }
  if (cabinetSetIndex < 0) {
    tableName = StandardCabinetSetTable();
    if (tableName.IsEmpty()) tableName = DefaultCabinetSetTableName(L"Heizung");
  }
  MATHANDLE table = 0;
  if (tableName.IsEmpty() || matdbFindNode(0, tableName, table) != MATDB_OK) {
    ShowModuleMessageBox(TranslateModuleText(L"Keine Verteilerdaten vorhanden !\n"), MB_ICONINFORMATION);
    return 2;
  }
  if (!ChooseCabinetSet(parent, table, TranslateModuleText(L"Wählen Sie ein Verteiler-Set"), cabinet,
                        getMaterialStrings(), systems, cabinetSetIndex, std::max(0, getAnschlussCount() - 1), 0))
    return 2;
  saveXData(ComponentRecordKinds());
  return 1;
}

void HzAnbindeverteiler::determineMaterial() {
  getArtikelSet(1).RemoveAll();
  // The pipe system of the first pipe on a branch side, else the manifold's own.
  const vxNetBauteil* branchPipe = nullptr;
  for (int i = 0; i < getAnschlussCount() && !branchPipe; ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    if (c && c->flowDirection != 0 && c->connected && c->connected->isRohr() && c->connected->getRohrSystem())
      branchPipe = c->connected;
  }
  if (branchPipe) setRohrSystem(branchPipe->getRohrSystem());
  CRodeVuzeSystem* system = getRohrSystem();
  if (!system) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  if (hasReturnPipeConnected()) return;
  CArtikelSet& cabinet = getArtikelSet(0);
  LoadArtikelSetFromStrings(getMaterialStrings(), cabinet);
  // The user's pipe tables name the catalogue "USER"; every other table the configuration's.
  const CHzKonfiguration* config = GetHzKonfiguration();
  const auto* pipe = dynamic_cast<const HzRohr*>(branchPipe);
  const DimTabClass* pipeTable = pipe ? pipe->getRohrsystemTable() : nullptr;
  if (pipeTable && pipeTable->m_sKatalog.CompareNoCase(L"USER") == 0)
    matdbSelectCatalog(L"USER");
  else if (config && !config->catalogueKey.IsEmpty())
    matdbSelectCatalog(config->catalogueKey);
  const int n = getAnschlussCount();
  if (n == 2) {
    CArray<int32_t, int32_t> keys;
    keys.SetSize(2);
    keys[0] = keys[1] = 0;
    if (!getConnectionDimensions(keys) || !keys[0] || !keys[1] || keys[0] == keys[1]) return;
    for (int pass = 0; pass < 2; ++pass)
      system->AddReduzierungen(&cabinet, static_cast<MATHANDLE>(keys[0]), static_cast<MATHANDLE>(keys[1]), 0, false);
    return;
  }
  if (n < 2) return;
  // Without a chosen set the first one of the system's cabinet sets (or of the set table chosen
  // before); a set restored from the strings stays.
  if (cabinet.m_hGruppe == 0 && cabinet.IsEmpty()) {
    CDrawingVariableList& systems = GetHzManufacturerSystems();
    MATHANDLE table = 0;
    if (cabinetSetIndex >= 0 && cabinetSetIndex < systems.GetSize()) {
      if (matdbFindNode(0, systems.GetAt(cabinetSetIndex), table) != MATDB_OK) table = 0;
    } else if (system->GetSystem() && matdbFindNode(system->GetSystem(), L"VerteilerSchrankSets", table) == MATDB_OK) {
      CString name;
      matdbGetFullName(table, name);
      cabinetSetIndex = static_cast<int32_t>(systems.AddUnique(name));
    }
    if (const MATHANDLE set = FirstCabinetSet(table)) matdbReadArtikelSetGroup(cabinet, table, set);
  }
  // The manifold's articles for its branches; the composed set keeps one connection per outlet.
  std::vector<MATHANDLE> tables(static_cast<size_t>(n) + 1, 0);
  if (!system->ComposeVerteiler(&cabinet, tables.data(), n - 1, 0)) return;
  for (size_t k = 2; k < tables.size(); ++k)
    if (!tables[k]) tables[k] = tables[1];
  const MATHANDLE warm = FindHzSleeveList(*system, false), cold = FindHzSleeveList(*system, true);
  auto articleAt = [this](int i) -> MATHANDLE {
    vxNetBauteil* joined = getAnschlussAt(i) ? getAnschlussAt(i)->connected : nullptr;
    MATHANDLE key = 0;
    return joined && joined->isRohr() && joined->queryValue(130, &key, 0) == 1 ? key : 0;
  };
  // The material of the pair is kept here: everything joining the manifold twice.
  int main = -1;
  for (int i = 0; i < n && main < 0; ++i)
    if (getAnschlussAt(i) && getAnschlussAt(i)->flowDirection == 0) main = i;
  if (main >= 0)
    if (const MATHANDLE key = articleAt(main)) {
      system->AddReduzierungen(&getArtikelSet(1), key, tables[0], 0, true);
      system->AddReduzierungen(&getArtikelSet(1), key, tables[0], 0, false);
    }
  for (int i = 0; i < n; ++i) {
    const vxNetAnschluss* c = getAnschlussAt(i);
    const MATHANDLE key = c && c->flowDirection != 0 ? articleAt(i) : 0;
    if (!key) continue;
    const MATHANDLE outlet = tables[static_cast<size_t>(i) + 1];
    for (int pass = 0; pass < 2; ++pass) system->AddReduzierungen(&getArtikelSet(1), key, outlet, 0, false);
    if (!HzNeedsSleeveAt(*this, i)) continue;
    AddHzSleeve(*system, warm, key, getArtikelSet(1));
    AddHzSleeve(*system, cold, key, getArtikelSet(1));
  }
}

bool HzAnbindeverteiler::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials() || hasReturnPipeConnected()) return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  const double count = std::max<int>(1, getMultiplicity());
  if (addArtikelSetLines(list, config ? config->catalogueKey : CString(), config ? config->catalogueName : CString(),
                         count) > 0)
    return true;
  return vxNetBauteil::addBillOfMaterials(list);
}
