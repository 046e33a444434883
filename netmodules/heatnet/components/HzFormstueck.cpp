// The heating fitting: zeta, records, sizes through chains of fittings, labels and bill.
#include "netmodel/HzFormstueck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/vxAttribute.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/LabelInfo.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/HzFittingMaterial.h"

// Models a pipe fitting whose pressure loss comes from one zeta, taken from product data, element
// parameters or stored records and handed to the calculation. Its sizes come from outside:
// assignDimension asks the adjoining pipes and keeps their answers, while getConnectionDimension
// answers a neighbour from those kept sizes or follows the chain of fittings. The changesDimension
// flag decides which of the two ways applies and which accessories determineMaterial collects.
// That method fills the article sets, and addBillOfMaterials asks for article set lines before it
// falls back on the base class.
HzFormstueck::HzFormstueck(const CString& id) : HzBauteilFrame(id, HZ_FORMSTUECK) { HzFormstueck::setDefaults(); }

vxNetBauteil* HzFormstueck::create(const CString& id) { return new (std::nothrow) HzFormstueck(id); }

void HzFormstueck::setDefaults() {
  zeta = 0.0;
  connectionDimensions[0] = connectionDimensions[1] = nullptr;
  setChangesDimension(false);
  setSubType(kElbow);
}

// The legacy record is the bare zeta of at most eight bytes. A shorter one is padded with zero
// bytes through the cleared buffer, a longer one is refused, and zeta is left alone on refusal.
bool HzFormstueck::readLegacyXData() {
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes) || bytes.size() > 8) return false;
  unsigned char b[8] = {};
  std::memcpy(b, bytes.data(), bytes.size());
  double value = 0.0;
  std::memcpy(&value, b, sizeof value);
  zeta = std::isfinite(value) ? value : 0.0;
  return true;
}

// Reads in the order in which writeBauteilXData writes: base data first, then zeta, and zeta only
// for ftBauteil. The other filer types carry nothing of the fitting's own, so they succeed once
// the base has read.
bool HzFormstueck::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return true;
  double value = 0.0;
  if (!filer.readDouble(value)) return false;
  zeta = std::isfinite(value) ? value : 0.0;
  return true;
}

bool HzFormstueck::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) filer.writeDouble(zeta);
  return filer.status();
}

// A value within 1e-10 of zero counts as not given: the stored zeta stays and the result is false.
// An attribute therefore cannot set zeta to zero.
bool HzFormstueck::readParameterValues() {
  double value = 0.0;
  if (!ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_ZETA"), 22003, value)) return false;
  if (!std::isfinite(value) || !(std::fabs(value) > 1e-10)) return false;
  zeta = value;
  return true;
}

CString HzFormstueck::getLabelElementKey() const {
  return MakeNetKindKey(getSubType() == kElbow ? L"VX_HT_FITTING_ELBOW" : L"VX_HT_FITTING");
}

CLabelInfoArmaturList& HzFormstueck::getLabelInfos() {
  // Both statics are shared by all fittings, so the tables are filled once and refilled only when
  // needsBuild asks for it.
  static CLabelInfoArmaturList list;
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    const std::initializer_list<HzLabelRow> rows = {
        {L"@Label@Druckverlust", L"VX_HT_PRESSURE_DIFFERENCE", 1, 1},
        {L"@Label@Massenstrom", L"VX_HT_MASSFLOWRATE", 29, 1},
        {L"@Label@Volumenstrom", L"VX_HT_FLOWRATE", 26, 1},
        {L"@Label@Dichte", L"VX_HT_DENSITY", 33, 0},
        {L"@Label@Zeta", L"VX_HT_ZETA", 14, 0},
    };
    AddHzLabelTable(list, L"@Label-Element@Fitting: Bogen, Winkel", HZ_FORMSTUECK, {kElbow}, rows);
    AddHzLabelTable(list, L"@Label-Element@Fitting: \u00dcbergang, Reduzierung, Formst\u00fcck", HZ_FORMSTUECK,
                    {kOther}, rows);
  }
  return list;
}

// The attribute is prepared first and then filled here for zeta and pressure loss only; other keys
// go to the base class. The loss is read from the stored calculation results, not computed anew.
bool HzFormstueck::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto number = [&](double value, int unit, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = 1000000;
    attribute.precision = decimals;
    return true;
  };
  if (IsNetKindKey(attribute.key, L"VX_HT_ZETA") || attribute.key.Compare(L"ZETA") == 0) return number(zeta, 22003, 2);
  if (IsNetKindKey(attribute.key, L"VX_HT_PRESSURE_DIFFERENCE"))
    return number(getOwnDruckverlustDaten().getPressureLoss(), 19001, 0);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// Subtype and zeta are reset before anything is read, so removing the product (null) leaves a
// fitting of kind kOther with zeta 0. Type texts other than the two compared below also stay
// kOther.
bool HzFormstueck::setTecData(vxNetTecData* tecData) {
  setSubType(kOther);
  zeta = 0.0;
  vxNetBauteil::setTecData(tecData);
  if (!tecData) return true;
  const CString& type = tecData->getTypeText();
  if (type == L"ELBOW") setSubType(kElbow);
  if (type == L"TAP") setSubType(kTapping);
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    if (!row || row->getRawValue().IsEmpty()) continue;
    // Four characters decide, so a longer tag that starts with them matches too. If a tag occurs
    // in several rows with a value, the last one wins.
    const CString tag = row->getTag().Left(4);
    double value = 0.0;
    if (tag.CompareNoCase(L"#ZTA") == 0) {
      zeta = ParseHzTecNumber(row->getRawValue(), value) ? value : 0.0;
    } else if (tag.CompareNoCase(L"#DMW") == 0) {
      const bool read = ParseHzTecNumber(row->getRawValue(), value);
      // The whole part decides: 1 sets the flag, 0.5 is cut to 0 and clears it, and so does
      // unreadable text. The clamp keeps the conversion to an integer within range.
      setChangesDimension(read && static_cast<long long>(std::trunc(std::clamp(value, -1e9, 1e9))) != 0);
    }
  }
  return true;
}

void HzFormstueck::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  // A zeta of zero or below is not passed on; the results then stay as clearResults left them.
  if (zeta > 0.0) r.setFittingZeta(zeta);
}

SDim* HzFormstueck::getConnectionDimension(vxNetBauteil* asker) {
  if (!asker) return nullptr;
  const int side = findAnschlussIndex(asker);
  // A fitting that changes the size ends the walk and answers with what assignDimension stored for
  // the asker's side, which is null until that has run.
  if (changesDimension()) return side == 0 || side == 1 ? connectionDimensions[side] : nullptr;
  // Walk the chain of fittings without size change towards its far end; a closed chain ends in
  // null instead of recursing for ever.
  std::set<const vxNetBauteil*> visited{this};
  vxNetBauteil* from = asker;
  vxNetBauteil* at = this;
  while (true) {
    // The side towards the previous part is looked up anew at each fitting, since neighbours may
    // be joined by either end. With pipe A, fittings F1 and F2 and pipe B, A's question to F1
    // moves on to F2 and is answered by B, with F2 as the asker.
    const int joined = at->findAnschlussIndex(from);
    if (joined != 0 && joined != 1) return nullptr;
    vxNetBauteil* far = nullptr;
    if (!at->getConnectedBauteil(joined == 1 ? 0 : 1, far) || !far) return nullptr;
    auto* fitting = dynamic_cast<HzFormstueck*>(far);
    if (!fitting || fitting->changesDimension()) return far->getConnectionDimension(at);
    if (!visited.insert(far).second) return nullptr;
    from = at;
    at = far;
  }
}

int16_t HzFormstueck::assignDimension() {
  // Old pointers are dropped first, so a fitting that has lost its pipes does not keep their
  // sizes. The dimensions are borrowed from the pipes and not freed here.
  connectionDimensions[0] = connectionDimensions[1] = nullptr;
  if (getConnectedCount() == 0) return -4;
  auto pipeAt = [&](int side) -> vxNetBauteil* {
    vxNetBauteil* c = nullptr;
    return getConnectedBauteil(side, c) && c && c->getTypeCode() == HZ_ROHR ? c : nullptr;
  };
  if (changesDimension()) {
    for (int side = 0; side < 2; ++side)
      if (vxNetBauteil* pipe = pipeAt(side)) connectionDimensions[side] = pipe->getConnectionDimension(this);
  } else {
    // Without a size change one pipe is enough: the first one found, side 0 before side 1, gives
    // the size of both ends. With a size change each side needs its own pipe, or the result is -4.
    for (int side = 0; side < 2; ++side)
      if (vxNetBauteil* pipe = pipeAt(side)) {
        connectionDimensions[0] = connectionDimensions[1] = pipe->getConnectionDimension(this);
        break;
      }
  }
  if (!connectionDimensions[0] || !connectionDimensions[1]) return -4;
  // The larger end stands for the whole fitting: DN 25 and DN 20 give 25.
  return static_cast<int16_t>(std::max(connectionDimensions[0]->DN, connectionDimensions[1]->DN));
}

// Different ends give both sizes joined by an x, as in "DN 25xDN 20"; equal ends give the name of
// the dimension. The number returned is that of side 0, not the larger one, and it is 0 while a
// side has no size.
int32_t HzFormstueck::getDimensionText(CString& text) const {
  text.Empty();
  const SDim* a = connectionDimensions[0];
  const SDim* b = connectionDimensions[1];
  if (!a || !b) return 0;
  if (a->DN != b->DN) {
    CString part;
    if (a->DN > 0) text.Format(TranslateModuleText(L"DN %d"), a->DN);
    if (b->DN > 0) {
      part.Format(TranslateModuleText(L"DN %d"), b->DN);
      text += L"x" + part;
    }
  } else if (a->DN > 0) {
    text = a->name;
  }
  return a->DN;
}

bool HzFormstueck::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  // A multiplicity of zero or below still counts as one piece.
  const double count = std::max<int>(1, getMultiplicity());
  if (addArtikelSetLines(list, config ? config->catalogueKey : CString(), config ? config->catalogueName : CString(),
                         count) > 0)
    return true;
  return vxNetBauteil::addBillOfMaterials(list);
}

void HzFormstueck::determineMaterial() {
  // Both sets are emptied before the first early return, so no articles of an earlier run remain
  // when the search cannot be made.
  getArtikelSet(0).RemoveAll();
  getArtikelSet(1).RemoveAll();
  if (!hasOwnBillOfMaterials()) return;
  CRodeVuzeSystem* system = getRohrSystem();
  if (!system) {
    ReportHzMissingPipeSystem(*this);
    return;
  }
  CArray<int32_t, int32_t> keys;
  keys.SetSize(2);
  keys[0] = keys[1] = 0;
  if (!getConnectionDimensions(keys) || keys.GetSize() < 2) return;
  MATHANDLE pipes[2] = {static_cast<MATHANDLE>(keys[0]), static_cast<MATHANDLE>(keys[1])};
  // A side without a pipe takes over the other side's: keys 0 and 7 become 7 and 7. Only when both
  // are missing does the method give up.
  if (!pipes[0]) pipes[0] = pipes[1];
  if (!pipes[1]) pipes[1] = pipes[0];
  if (!pipes[0]) return;
  const MATHANDLE sleeves = FindHzSleeveList(*system, hasReturnPipeConnected());
  const vxNetTecData* tec = getTecData();
  const CString listName = tec ? tec->getMmtKey() : CString();
  MATHANDLE list = 0;
  // The search gets a copy, because it may reorder the pair, while pipes keeps the order of the
  // connections for the steps below.
  MATHANDLE pair[2] = {pipes[0], pipes[1]};
  MATHANDLE facing[2] = {0, 0};
  MATHANDLE article = 0;
  if (listName.IsEmpty() || !system->GetSystem() || matdbFindNode(system->GetSystem(), listName, list) != MATDB_OK ||
      !system->FindKupplung(article, list, pair, facing, false, false) || !article) {
    // Without a matching article the name and data set fields are emptied as well, so the fitting
    // does not go on showing an earlier product.
    m_name.Empty();
    m_dataSetName.Empty();
    m_dataSetNumber.Empty();
    return;
  }
  applyMaterialArticle(article);
  getArtikelSet(0).Add(1.0f, article, 0);
  // Connection accessories: between the two pipes when the fitting changes the size, else between
  // each pipe and the fitting's connection facing it.
  const MATHANDLE node = system->GetSystem();
  if (changesDimension()) {
    AddVerbindungszubehoer(&node, static_cast<int>(pipes[0]), static_cast<int>(pipes[1]), getArtikelSet(1));
  } else {
    for (int i = 0; i < 2; ++i)
      AddVerbindungszubehoer(&node, static_cast<int>(pair[i]), static_cast<int>(facing[i]), getArtikelSet(1));
  }
  // The search orders the pair by size; the facing connections follow that order.
  if (facing[0] && facing[0] != pair[0]) system->AddReduzierungen(&getArtikelSet(1), pair[0], facing[0], 0, false);
  if (facing[1] && facing[1] != pair[1]) system->AddReduzierungen(&getArtikelSet(1), facing[1], pair[1], 0, false);
  if (!sleeves) return;
  for (int i = 0; i < 2; ++i)
    if (HzNeedsSleeveAt(*this, i)) {
      // Each sleeve search starts from fresh copies, so one search cannot alter the input of the
      // next.
      MATHANDLE ends[2] = {pipes[0], pipes[1]};
      MATHANDLE out[2] = {0, 0};
      MATHANDLE sleeve = 0;
      if (system->FindKupplung(sleeve, sleeves, ends, out, false, false) && sleeve)
        getArtikelSet(1).Add(1.0f, sleeve, 0);
    }
}

bool HzFormstueck::isElbowOfAngle(int angle) const {
  if (getSubType() != kElbow) return false;
  // A negative angle asks for an elbow of whatever angle. Otherwise the digits are searched for in
  // the product's description, so an elbow without product data does not match.
  if (angle < 0) return true;
  const vxNetTecData* tec = getTecData();
  if (!tec) return false;
  CString number;
  number.Format(L"%d", angle);
  return tec->getBezeichnung().Find(number) >= 0;
}
