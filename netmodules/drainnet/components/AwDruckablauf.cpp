// The siphonic roof drain: records and old records, product data, technical data, capacity and
// curve, partial flow, dimension and label values.
#include "drainnet/AwDruckablauf.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include <corebase/Interpolation.h>
#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EN12056T3.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxResbufList.h>

#include "drainnet/AwAblauf.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/InlineParts.h"
#include "drainnet/NetSearch.h"
#include "drainnet/Schlauch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A text of an old record: it stops at its first zero or at its field's end.
CString SiphonicFieldText(const uint8_t* p, size_t width) {
  // The width bounds the copy, because a field filled to its end has no closing zero. The string
  // then supplies the terminator that c_str() needs.
  std::string text(reinterpret_cast<const char*>(p), width);
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return CString(text.c_str());
}

// A value of an old record that is no finite number becomes 0.
float SiphonicFloat(const uint8_t* p) { return LegacyFloat(p); }

}  // namespace

// The qualified call names the version that runs: in a constructor, virtual dispatch doesn't reach
// the override of a class derived from this one.
AwDruckablauf::AwDruckablauf(const CString& id) : AwAblaufEx(id, AW_DRUCKABLAUF) { AwDruckablauf::setDefaults(); }

// Gives null when there is no memory for the object, so the result has to be tested.
vxNetBauteil* CreateAwDruckablauf(const CString& id) { return new (std::nothrow) AwDruckablauf(id); }

// The base class goes first so that the values below win. The eccentric reduction starts switched
// on, while capacity and zeta stay 0 until product data, a record or the dialog supplies them.
void AwDruckablauf::setDefaults() {
  AwAblaufEx::setDefaults();
  m_area = m_designFlow = m_maxCapacity = m_zeta = 0.0f;
  m_connectionDn = 0;
  m_emergencyFlag = 0;
  m_materialFile.Empty();
  m_articleNumber.Empty();
  m_productText.Empty();
  m_curve1.Empty();
  m_curve2.Empty();
  m_eccentric = 1;
  m_dim.reset();
  m_steepRoof = 0;
}

// Cuts both texts to the field widths that readLegacyXData uses as well. What goes beyond them is
// dropped without notice.
void AwDruckablauf::setCurves(const CString& curve1, const CString& curve2) {
  m_curve1 = curve1.Left(kCurve1Bytes);
  m_curve2 = curve2.Left(kCurve2Bytes);
}

// Area, flows, zeta and size are cleared before the rows are read, so a tag missing from the new
// product leaves 0 and not the previous product's figure. The pointer itself is kept, so the data
// must stay alive as long as the drain refers to it. Null is allowed and ends with the default
// size.
bool AwDruckablauf::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  m_area = m_designFlow = m_maxCapacity = m_zeta = 0.0f;
  m_connectionDn = 0;
  m_eccentric = 1;
  if (tecData)
    for (int i = 0; i < tecData->getRowCount(); ++i) {
      const vxTecRow* row = tecData->getRow(i);
      if (!row || row->getRawValue().IsEmpty()) continue;
      const CString& tag = row->getTag();
      const CString& value = row->getRawValue();
      if (TecTagIs(tag, L"#DAQ"))
        m_maxCapacity = static_cast<float>(TecReal(value, tag));
      else if (TecTagIs(tag, L"#ZTA"))
        m_zeta = static_cast<float>(TecReal(value, tag));
      else if (TecTagIs(tag, L"#DIM"))
        m_connectionDn = static_cast<int16_t>(TecInt(value));
      else if (TecTagIs(tag, L"#NOT"))
        m_emergencyFlag = TecInt(value);
    }
  // Catches a missing #DIM row as well as a value of 0 or below. It has to come before the next
  // line, because m_fixedDN is unsigned and a negative size would turn into a large one.
  if (m_connectionDn <= 0) m_connectionDn = kDefaultDn;
  m_fixedDN = static_cast<uint16_t>(m_connectionDn);
  const C12056Config* config = GetAwConfig();
  // With method 2, zeta is taken from the BS_8490 data set of the same number. This must run after
  // the loop above, since it replaces the product's #ZTA value. Without such a set, or without
  // that row in it, the product's zeta stays.
  if (tecData && config && config->siphonic.method == 2)
    if (const vxNetTecManager* tec = GetTecManager())
      if (const vxNetTecData* reference = tec->searchTecDataInFile(L"BS_8490", tecData->getNumber()))
        for (int i = 0; i < reference->getRowCount(); ++i) {
          const vxTecRow* row = reference->getRow(i);
          if (row && !row->getRawValue().IsEmpty() && TecTagIs(row->getTag(), L"#ZTA"))
            m_zeta = static_cast<float>(TecReal(row->getRawValue(), row->getTag()));
        }
  return true;
}

// The order is the record's format and must match readXData: four doubles (area, design flow,
// capacity, zeta), the size as int16, then emergency mark, eccentric flag and steep roof as int32.
// Adding or moving a value means changing both methods together.
bool AwDruckablauf::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    for (const float v : {m_area, m_designFlow, m_maxCapacity, m_zeta}) filer.writeDouble(v);
    filer.writeInt16(m_connectionDn);
    for (const int32_t v : {m_emergencyFlag, m_eccentric, m_steepRoof}) filer.writeInt32(v);
  }
  return filer.status();
}

bool AwDruckablauf::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // The product data is applied to the members first. Its result decides further down whether the
  // record's own capacity, zeta, size and emergency mark are used.
  const bool product = readProductXData();
  // The record is read into locals, so one that breaks off halfway hasn't overwritten members with
  // part of its values.
  double reals[4] = {};
  for (double& v : reals)
    if (!filer.readDouble(v)) return false;
  int16_t dn = 0;
  int32_t emergency = 0, eccentric = 1, steep = 0;
  if (!filer.readInt16(dn) || !filer.readInt32(emergency) || !filer.readInt32(eccentric) || !filer.readInt32(steep))
    return false;
  m_recordRefusal.Empty();
  const wchar_t* names[] = {L"Fläche", L"Bemessungsabfluss", L"Abflussleistung", L"Zeta"};
  for (int i = 0; i < 4; ++i) {
    // NaN, infinity and negative numbers are replaced by 0 and reported in m_recordRefusal, one
    // line for each, while reading goes on. A zeta of -1 thus gives a line and the value 0. The
    // check also covers values that product data overrides later.
    if (std::isfinite(reals[i]) && reals[i] >= 0.0) continue;
    CString line;
    line.Format(TranslateModuleText(L"Der Druckentwässerungs-Dachablauf [%s] hat in seinen Daten den Wert %g für "
                                    L"\"%s\"; erwartet wird eine endliche Zahl ab 0.")
                    .GetString(),
                m_id.GetString(), reals[i], TranslateModuleText(names[i]).GetString());
    if (!m_recordRefusal.IsEmpty()) m_recordRefusal += L"\n";
    m_recordRefusal += line;
    reals[i] = 0.0;
  }
  m_area = static_cast<float>(reals[0]);
  m_designFlow = static_cast<float>(reals[1]);
  m_eccentric = eccentric;
  m_steepRoof = steep;
  // With product data the product's capacity, zeta, size and emergency mark stay.
  if (!product) {
    m_maxCapacity = static_cast<float>(reals[2]);
    m_zeta = static_cast<float>(reals[3]);
    m_connectionDn = dn;
    m_emergencyFlag = emergency;
  }
  return filer.status();
}

// The block's size alone tells its layout: 196 is the short form, 236 has no curves, 492 has the
// first curve and 748 has both. With another size the product data is still tried, but the result
// is false, as no old record was read.
bool AwDruckablauf::readLegacyXData() {
  const size_t size = getLegacySize();
  if (size != 748 && size != 492 && size != 236 && size != 196) {
    readProductXData();
    return false;
  }
  uint8_t bytes[748] = {};
  if (!readLegacyBlock(bytes, size)) return false;
  m_area = SiphonicFloat(bytes);
  m_designFlow = SiphonicFloat(bytes + 4);
  m_maxCapacity = SiphonicFloat(bytes + 8);
  m_zeta = SiphonicFloat(bytes + 12);
  m_connectionDn = LegacyInt16(bytes + 16);
  m_curve1.Empty();
  m_curve2.Empty();
  // The short form ends with the product text (114 + 82 = 196) and has no eccentric field, so the
  // flag is set to 1. Its emergency mark sits at 20; in the longer layouts it follows the two-byte
  // size directly (16 + 2 = 18), which shifts the texts too.
  if (size == 196) {
    m_emergencyFlag = LegacyInt32(bytes + 20);
    m_materialFile = SiphonicFieldText(bytes + 24, kMaterialBytes);
    m_articleNumber = SiphonicFieldText(bytes + 34, 80);
    m_productText = SiphonicFieldText(bytes + 114, 82);
    m_eccentric = 1;
  } else {
    m_emergencyFlag = LegacyInt32(bytes + 18);
    m_materialFile = SiphonicFieldText(bytes + 22, kMaterialBytes);
    m_articleNumber = SiphonicFieldText(bytes + 32, kArticleBytes);
    m_productText = SiphonicFieldText(bytes + 132, kProductBytes);
    if (size >= 492) m_curve1 = SiphonicFieldText(bytes + 232, kCurve1Bytes);
    if (size == 748) m_curve2 = SiphonicFieldText(bytes + 488, kCurve2Bytes);
    // The flag is the last four bytes of each longer layout, so its offset moves with the curves:
    // 744 + 4 = 748, 488 + 4 = 492, 232 + 4 = 236.
    m_eccentric = LegacyInt32(bytes + (size == 748 ? 744 : size == 492 ? 488 : 232));
  }
  setMmdFileName(m_materialFile);
  setDataSetNumber(m_articleNumber);
  return true;
}

// Up to a successful parse nothing in the drain changes, so false means that all its values are as
// before.
bool AwDruckablauf::readProductXData() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return false;
  vxResbufList list;
  if (!cad->getXData(m_id, list, L"Vexaro_DRE") || list.IsEmpty()) return false;
  AwDrainProductData data;
  // A record of other item kinds is no product data: the drain keeps its values.
  if (!ParseDrainProductData(list, data)) return false;
  m_emergencyFlag = data.emergency ? 1 : 0;
  // Tests for a third list item, two steps behind the head. A shorter list sets only the emergency
  // mark and leaves capacity, zeta, texts and curves alone.
  const vxResbuf* second = list.Head() && list.Head()->rbnext ? list.Head()->rbnext->rbnext : nullptr;
  if (second) {
    m_maxCapacity = static_cast<float>(data.maxPerformance);
    m_zeta = static_cast<float>(data.zeta);
    setMmdFileName(data.materialFile);
    setDataSetNumber(data.article);
    // The size is optional in the product data; without one the present size stays.
    if (data.hasConnectionDn) m_connectionDn = static_cast<int16_t>(data.connectionDn);
    m_eccentric = 1;
    m_materialFile = data.materialFile.Left(kMaterialBytes);
    m_articleNumber = data.article.Left(kArticleBytes);
    m_productText = data.productText.Left(kProductBytes);
    setCurves(data.curve1, data.curve2);
  }
  // Has to follow the assignments above, since the lookup uses m_materialFile and m_articleNumber.
  updateNameFromCatalogue();
  return true;
}

// The two tables are linked by row position alone: if the article's handle is in row 4 of the
// logic table, the name is the first cell of row 4 in DIN1986.Texte. Rows added to one table must
// therefore be added to the other. A failed step gives an empty string. The material file stays
// matdb's current file after the call.
CString AwDrainNameFromCatalogue(const CString& materialFile, const CString& article, const wchar_t* logicTable) {
  MATHANDLE found = 0, logic = 0, texts = 0;
  if (materialFile.IsEmpty() || article.IsEmpty() || matdbSetCurrentFile(materialFile) != MATDB_OK ||
      matdbFindArticle(article, found) != MATDB_OK || !found || matdbFindNode(0, logicTable, logic) != MATDB_OK ||
      !logic || matdbFindNode(0, L"DIN1986.Texte", texts) != MATDB_OK || !texts)
    return CString();
  int at = -1, index = 0;
  MATHANDLE row = 0;
  // The index moves on after the body has run, so at keeps the number of the matching row, and the
  // loop then ends on at >= 0.
  for (int r = matdbGetFirstRow(logic, row); at < 0 && r == MATDB_OK; r = matdbGetNextRow(logic, row, row), ++index) {
    MATHANDLE cell = 0;
    // The article may be in any column. The cells are tried until a read fails, so the table's
    // width needn't be known.
    for (int column = 0; matdbReadCellHandle(cell, logic, row, 0, column) == MATDB_OK; ++column)
      if (cell == found) at = index;
  }
  if (at < 0) return CString();
  index = 0;
  for (int r = matdbGetFirstRow(texts, row); r == MATDB_OK; r = matdbGetNextRow(texts, row, row), ++index) {
    if (index != at) continue;
    CString text;
    matdbReadCellText(text, texts, row, 0, 0);
    return text;
  }
  return CString();
}

// An empty lookup result leaves the present name as it is.
void AwDruckablauf::updateNameFromCatalogue() {
  if (hasNoProductData()) return;
  const CString name = AwDrainNameFromCatalogue(m_materialFile, m_articleNumber, L"DIN1986.Dachablauf.AblaufLogik");
  if (!name.IsEmpty()) setName(name);
}

// Takes the section at size - 2, the one before the path's last, and asks its first part for the
// pipe system. A path with a single section has none, hence the size test. Null also covers a
// drain without section or path.
CRodeVuzeSystem* AwDruckablauf::getConnectionPipeSystem() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  const vxNetFliessweg* path = section ? section->getFliessweg() : nullptr;
  if (!path || path->getTeilstrecken().GetSize() < 2) return nullptr;
  const vxNetTeilstrecke* before = path->getTeilstreckeAt(path->getTeilstrecken().GetSize() - 2);
  const vxNetBauteil* first = before ? before->getBauteilAt(0) : nullptr;
  return first ? first->getMaterialTable() : nullptr;
}

// DBL_MAX as the level asks for the plain maximum and bypasses the curve. Other levels are worked
// out from the curve that ChooseCurve picks from the two texts.
double AwDruckablauf::getCapacity(double h) const {
  double maximum = m_maxCapacity;
  if (h == DBL_MAX) return maximum;
  double level = h;
  return CEN12056T3::getMaxAblaufleistung(level, maximum, ChooseCurve(m_curve1, m_curve2), true);
}

bool AwDruckablauf::getPerformanceCurve(CLinearInterpolation& curve) const {
  return CEN12056T3::getAblaufKennlinie(ChooseCurve(m_curve1, m_curve2), curve);
}

// A percentage: a balanced flow of 9 against a design flow of 12 gives 75. Without a design flow
// it is 0, which avoids the division by zero.
double AwDruckablauf::getFlowRatio() const {
  return m_designFlow > 0.0f ? getBalancedFlow() / m_designFlow * 100.0 : 0.0;
}

// The caller picks the value for a drain without a roof: prepareCalculation passes 0.0, the label
// 1.0.
double AwDruckablauf::getRoofCoefficient(double none) const { return m_roof ? m_roof->c : none; }

void AwDruckablauf::prepareCalculation() {
  CTsDaten& d = m_tsDaten;
  d.qr = m_designFlow;
  d.zetaSum = m_zeta;
  d.rainArea = 0.0f;
  d.abflusskennzahl = 0.0f;
  bool roofAreas = false;
  const CArray<AwAblaufEx*, AwAblaufEx*> drains = CDachflaeche::NetworkDrains();
  // One drain with a roof area anywhere in the network is enough. A drain without a roof of its
  // own then still hands over m_area, with a coefficient of 0.
  for (INT_PTR i = 0; i < drains.GetSize() && !roofAreas; ++i) roofAreas = drains[i]->getRoofArea() != nullptr;
  if (roofAreas) {
    d.rainArea = m_area;
    d.abflusskennzahl = static_cast<float>(getRoofCoefficient(0.0));
  }
}

// The record is rewritten only when the size has changed. It must be up to date before
// setFromDimensionRecord reads it, as the returned size comes from there.
int16_t AwDruckablauf::assignDimension() {
  if (m_dim.DN != m_connectionDn) {
    m_dim.DN = m_connectionDn;
    m_dim.di = m_connectionDn;
    m_dim.name.Format(AwTr(L"DN %d").GetString(), static_cast<int>(m_connectionDn));
  }
  m_shownDN = static_cast<int16_t>(m_dim.DN);
  m_tsDaten.setFromDimensionRecord(&m_dim);
  return m_tsDaten.dn;
}

// Appends, so entries already in the arrays stay. Without technical data both arrays are left
// untouched.
bool AwDruckablauf::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

int32_t AwDruckablauf::getDimensionText(CString& text) const {
  text.Format(AwTr(L"DN %d").GetString(), m_dim.DN);
  return m_dim.DN;
}

// Adds one entry for each connection, with 0 for an open one or one whose size can't be found, so
// an index in dns is also the connection's index. The result tells whether some size is other than
// 0.
bool AwDruckablauf::getConnectionDimensions(CArray<int32_t, int32_t>& dns) {
  dns.RemoveAll();
  bool any = false;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    int32_t dn = 0;
    vxNetBauteil* other = nullptr;
    if (getConnectedBauteil(i, other) && other) {
      if (other->isRohr()) {
        const SDim* d = other->getConnectionDimension(this);
        dn = d ? d->DN : 0;
      } else if (auto* hose = dynamic_cast<Schlauch*>(other)) {
        dn = hose->getConnectionDn(this);
      } else if (vxNetBauteil* pipe = other->getTeilstrecke() ? FindNearestRohr(other->getTeilstrecke(), 0) : nullptr) {
        // The neighbour is neither pipe nor hose, so the nearest pipe of its section supplies the
        // size.
        const SDim* d = pipe->getConnectionDimension(this);
        dn = d ? d->DN : 0;
      }
    }
    dns.Add(dn);
    any = any || dn != 0;
  }
  return any;
}

bool AwDruckablauf::addDrainFlux(int32_t key, FluxContainer& flux) {
  // Written as a negated comparison so that NaN is turned away too; a test for <= would let it
  // through.
  if (!(m_designFlow > 0.0001f)) return false;
  flux.addFlux(key, AW_FLUX_REGENWASSER | AW_FLUX_DRUCKENTWAESSERUNG | AW_FLUX_REGENABFLUSS, m_designFlow,
               m_maxCapacity);
  return true;
}

int AwDruckablauf::addPartialFlux(FluxContainer& flux, int32_t buildType) {
  return addDrainFlux(buildType, flux) ? 1 : 0;
}

bool AwDruckablauf::readParameterValues() {
  bool taken = false;
  double value = 0.0;
  // An attribute counts only if it is present, finite and not practically zero, so a 0 in the
  // drawing element doesn't clear a stored value. The number is left in value for the code that
  // follows.
  const auto counts = [&](const wchar_t* key, int unit) {
    return ReadElementAttributeDouble(m_id, key, unit, value) && std::fabs(value) > 1e-10 && std::isfinite(value);
  };
  // Runs parallel to keys, so both must keep the same order. The null slot marks the balanced
  // flow, which goes through its setter.
  float* const reals[] = {&m_area, &m_maxCapacity, nullptr, &m_zeta};
  const struct {
    const wchar_t* key;
    int unit;
  } keys[] = {{L"VX_WW_RAIN_AREA", 2001},
              {L"VX_WW_HYDRAULIC_CAPACITY", 15003},
              {L"VX_WW_FLOWRATE_RAIN_BALANCED", 15003},
              {L"VX_WW_ZETA", 22003}};
  for (int i = 0; i < 4; ++i) {
    if (!counts(keys[i].key, keys[i].unit)) continue;
    if (reals[i])
      *reals[i] = static_cast<float>(value);
    else
      setBalancedFlow(value);
    taken = true;
  }
  if (m_roof && counts(L"VX_WW_RAIN_COEFFICIENT", 22003)) {
    // Writes to the roof object itself, so other readers of that roof see the new coefficient.
    m_roof->c = value;
    taken = true;
  }
  return taken;
}

CString AwDruckablauf::getInfoText() const {
  CString text = getDisplayName();
  if (isEmergencyDrain()) text += L"\n" + AwTr(L"Ausführung: Notüberlauf");
  CString line;
  line.Format(AwTr(L"DN %d").GetString(), static_cast<int>(m_connectionDn));
  text += L"\n" + line;
  // The number is m_maxCapacity as stored; the 55 beside it is fixed text.
  line.Format(L" %.1f ", static_cast<double>(m_maxCapacity));
  text += L"\n" + AwTr(L"Leistung") + line + AwTr(L"l/s") + L" (55 " + AwTr(L"mm") + L")";
  return text;
}

// The key is tried against the number table, the rain values, the size and the flow path number,
// in that order. What is still unknown goes to the base class. Each match sets the attribute and
// returns at once.
bool AwDruckablauf::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  const struct {
    const wchar_t* key;
    const wchar_t* shortKey;
    double value;
    int unit, decimals;
  } numbers[] = {
      {L"VX_WW_RAIN_AREA", L"A", m_area, 2001, 1},
      {L"VX_WW_RAIN_COEFFICIENT", L"C", getRoofCoefficient(1.0), 22003, 2},
      {L"VX_WW_FLOWRATE_RAIN", L"Q", m_designFlow, 15003, 1},
      {L"VX_WW_FLOWRATE_RAIN_BALANCED", L"QIST", getBalancedFlow(), 15003, 1},
      {L"VX_WW_HYDRAULIC_CAPACITY", L"QMAX", m_maxCapacity, 15003, 1},
      {L"VX_WW_ZETA", L"ZETA", m_zeta, 22003, 1},
      {L"VX_WW_FLOWRATE_DIFFERENCE", L"DIFF", getFlowRatio(), 22001, 0},
      {L"VX_WW_BACKWATERLEVEL_HEIGHT", nullptr, getDesignWaterLevel(), 1004, 0},
  };
  for (const auto& n : numbers) {
    // The short key may be null, so it is tested before the comparison.
    if (key != n.key && !(n.shortKey && key == n.shortKey)) continue;
    attribute.setDouble(n.value, n.unit, n.decimals);
    attribute.displayUnit = 1000000;
    return true;
  }
  // Read only once the number table has found no match, which spares the call for those keys.
  const AwRainValues rain = ReadAwRainValues();
  const struct {
    const wchar_t* key;
    double value;
  } rains[] = {{L"VX_WW_DESIGN_RAIN", rain.design},
               {L"VX_WW_DESIGN_RAIN_OPENAREA", rain.openArea},
               {L"VX_WW_DESIGN_RAIN_CENTURY", rain.century}};
  for (const auto& r : rains) {
    if (key != r.key) continue;
    attribute.setDouble(r.value, 17001, 2);
    attribute.displayUnit = 1000000;
    return true;
  }
  if (key == L"VX_WW_ELEMENT_DN" || key == L"DN" || key == L"DIM") {
    attribute.setInt(m_connectionDn);
    return true;
  }
  if (key == L"VX_WW_FLOWPATH_NUMBER" || key == L"FL") {
    // The search ends at the first path starting at this drain with a number other than 0. The
    // label shows 0 if there is none.
    int number = 0;
    if (const vxNetContainer* net = GetNetContainer())
      for (INT_PTR i = 0; i < net->getFliesswege().GetSize() && number == 0; ++i)
        if (const vxNetFliessweg* path = net->getFliesswege()[i]; path && path->getStartBauteil() == this)
          number = path->getNumber();
    attribute.setInt(number);
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// The list is static and shared by all drains. The size test fills it on the first call only;
// without it each call would add the rows again.
CLabelInfoArmaturList& AwDruckablauf::getLabelInfo() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Druckentwässerungs-Ablauf", AW_DRUCKABLAUF,
                    {{L"@Label@Nennweite", L"VX_WW_ELEMENT_DN", 1},
                     {L"@Label@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN", 1},
                     {L"@Label@Niederschlagsfläche", L"VX_WW_RAIN_AREA", 1},
                     {L"@Label@max. Abflussleistung", L"VX_WW_HYDRAULIC_CAPACITY", 0},
                     {L"@Label@Regenwasserabfluss Sim", L"VX_WW_FLOWRATE_RAIN_BALANCED", 0},
                     {L"@Label@Zeta-Wert", L"VX_WW_ZETA", 0},
                     {L"@Label@Abflussbeiwert", L"VX_WW_RAIN_COEFFICIENT", 0},
                     {L"@Label@Berechnungsregenspende", L"VX_WW_DESIGN_RAIN", 0},
                     {L"@Label@Freiflächenregenspende", L"VX_WW_DESIGN_RAIN_OPENAREA", 0},
                     {L"@Label@Jahrhundertregenspende", L"VX_WW_DESIGN_RAIN_CENTURY", 0},
                     {L"@Label@Prozentuale Abweichung", L"VX_WW_FLOWRATE_DIFFERENCE", 0},
                     {L"@Label@Fließweg-Nummer", L"VX_WW_FLOWPATH_NUMBER", 0},
                     {L"@Label@Anstauhöhe", L"VX_WW_BACKWATERLEVEL_HEIGHT", 0}});
  return list;
}
