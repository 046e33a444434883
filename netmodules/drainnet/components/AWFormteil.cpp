// The drainage fittings: dimension and pipe system, dimension text by position, records and old
// records, technical data, the zeta determination of elbow and branch, the elbow's bend counts
// and its test for the connection elbow of a siphonic roof drain.
#include "drainnet/AWFormteil.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>

#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Gives the drainage fittings their size, pipe system, zeta values, label texts and stored
// records. The base class holds the pipe system index and the dimension table resolved from it;
// elbow, branch and double branch add their angle and own values on top. A read material record
// sets the index, takePipeSystem turns it into tables and connection data, and setTecData then
// reads the rows of the technical data. The zeta calculation needs that table and the sections of
// the network, so it comes after both. Record readers take the fields in the order in which the
// writers put them.
int InnerRadiusDefault() {
  const C12056Config* config = GetAwConfig();
  return config ? config->abzweigTyp : 0;
}

bool SiphonicMethod2() {
  const C12056Config* config = GetAwConfig();
  return config && config->siphonic.method == 2;
}

// Every row of the record, in file order.
template <typename F>
void ForEachTecRow(const vxNetTecData* tecData, F&& take) {
  // No data means no rows, so callers can pass the result of a failed search directly.
  if (!tecData) return;
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    // Rows without a value are skipped, which leaves the default or former value of the member in
    // place.
    if (!row || row->getRawValue().IsEmpty()) continue;
    take(row->getTag(), row->getRawValue());
  }
}

void Unset(CZetaWert& zeta) { zeta = CZetaWert(); }

// An element parameter of a zeta: counts when its absolute value exceeds 1e-10.
bool ReadZetaParameter(const CString& id, const wchar_t* key, CZetaWert& zeta) {
  double value = 0.0;
  // The comparison is negated so that a value that is not a number is refused as well; the zeta is
  // then left unchanged.
  if (!ReadElementAttributeDouble(id, key, 22003, value) || !(std::fabs(value) > 1e-10)) return false;
  zeta.setEingegeben(value);
  return true;
}

// A zeta label value: the effective value in a siphonic section, else 0.
void SetZetaAttribute(vxAttribute& attribute, bool siphonic, const CZetaWert& zeta, int decimals) {
  attribute.setDouble(siphonic ? zeta.getZeta() : 0.0, 22003, decimals);
  attribute.displayUnit = 1000000;
}

// A fitting's label-element table, made once.
void BuildFittingLabels(CLabelInfoArmaturList& list, const wchar_t* caption, int typeCode,
                        std::initializer_list<AwLabelRow> rows) {
  // The list is a static of the caller: it is filled while empty and handed out unchanged
  // afterwards.
  if (list.GetSize() == 0) AddAwLabelTable(list, caption, typeCode, rows);
}

// The determined value 0; a value not entered loses its source.
void ClearDetermined(CZetaWert& zeta) {
  zeta.determined = 0.0;
  if (!zeta.isEingegeben()) zeta.source = CZetaWert::kUnset;
}

}  // namespace

// ---- AWFormteil

AWFormteil::AWFormteil(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) { AWFormteil::setDefaults(); }

AWFormteil::~AWFormteil() = default;

// The constructors call this with the class name, because a virtual call there would not reach a
// derived class. Derived versions run the base version first and then set their own members.
void AWFormteil::setDefaults() {
  m_dim.reset();
  // -1 stands for no pipe system chosen; the reader also maps negative indexes to it.
  m_reservedIndex = -1;
  m_rohrsystemIndex = -1;
  m_dimTab = nullptr;
  m_materialTable = nullptr;
}

CString AWFormteil::getLabelElementKey() const { return AwLabelElementKey(m_typeCode, m_subType); }

// Starts from the base class name rather than the fitting's own, so the dimension does not appear
// here; the material follows on a second line if there is one.
CString AWFormteil::getInfoText() const {
  CString text = vxNetBauteil::getDisplayName();
  const CString material = GetConnectionMaterialText(*this);
  if (!material.IsEmpty()) text += L"\n" + material;
  return text;
}

CString AWFormteil::getDisplayName() const {
  CString dimension;
  getDimensionText(dimension);
  CString name = vxNetBauteil::getDisplayName();
  if (!dimension.IsEmpty()) name += (name.IsEmpty() ? L"" : L" ") + dimension;
  return name;
}

void AWFormteil::resolveRohrsystem() {
  // The key belongs to an entry of the table being replaced, and assignDimension would otherwise
  // pass it on with the new one.
  m_dim.hKey = 0;
  m_dimTab = ResolveAwDimTab(m_rohrsystemIndex, true);
}

// Looks up by the dimension table, so resolveRohrsystem has to run first.
void AWFormteil::assignRodeVuzeSystem() { m_materialTable = FindAwRodeVuzeSystem(m_dimTab); }

// Resolves the table, then the material, then the connection data, since each step uses the one
// before. Without a table it stops before the material and connections are touched.
bool AWFormteil::takePipeSystem() {
  resolveRohrsystem();
  if (!m_dimTab) return false;
  assignRodeVuzeSystem();
  assignDimension();
  return true;
}

int16_t AWFormteil::setDimension(int16_t dn) {
  // The table is resolved on first need; if there still is none, -1 is returned and the size stays
  // as it was.
  if (!m_dimTab) resolveRohrsystem();
  if (!m_dimTab) return -1;
  const int found = LookupAwDimension(*m_dimTab, m_dim, m_fixedDN, dn);
  // The section data and the shown size are copies of m_dim and are renewed together with it, so
  // label and calculation agree.
  m_tsDaten.setDimension(m_dim.DN, m_dim.di);
  m_shownDN = static_cast<int16_t>(m_dim.DN);
  return static_cast<int16_t>(found);
}

// The entry's article sets the connection kinds; else each connection takes the entry's material
// text and the calculation size.
int16_t AWFormteil::assignDimension() {
  // Has to come first: the connections below are given the calculation size from this section
  // data.
  m_tsDaten.setDimension(m_dim.DN, m_dim.di);
  AssignAwConnectionData(*this, 0, m_dim.hRow, m_dim.hKey, m_tsDaten.dn, false);
  return m_tsDaten.dn;
}

// Adds to the lists without clearing them; without technical data both stay untouched and false is
// returned.
bool AWFormteil::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

// Writes one size per connection position and returns the fitting's own DN, whatever the text
// says. The slots start with the own size, and connected neighbours then overwrite theirs.
int32_t AWFormteil::getDimensionText(CString& text) const {
  const int n = getAnschlussCount();
  CArray<int32_t, int32_t> dn;
  dn.SetSize(n);
  for (int i = 0; i < n; ++i) dn[i] = m_dim.DN;
  for (int i = 0; i < n; ++i) {
    vxNetAnschluss* connection = getAnschlussAt(i);
    vxNetBauteil* other = nullptr;
    // Connections with flow direction 1 and unconnected ones are skipped, so their slot keeps the
    // own size.
    if (!connection || connection->flowDirection == 1 || !getConnectedBauteil(i, other)) continue;
    // Maps a connection to its place in the text. With two connections both go to slot 1, so slot
    // 0 stays the own size; with three or more, connections 0 and 2 swap places and 1 stays in the
    // middle.
    const int k = i == 0 ? (n > 2 ? 2 : 1) : (i == 2 ? 0 : i);
    // With a single connection the slot would be 1, outside the array, so the own size is shown.
    if (k >= n) continue;
    if (const SDim* d = other->getConnectionDimension(const_cast<AWFormteil*>(this))) dn[k] = d->DN;
  }
  // A size not known yet (a neighbour not sized) is the fitting's own; while that is not known
  // either (before the sizing, and nothing drawn with a size), no DN is shown rather than "DN 0".
  for (int i = 0; i < n; ++i)
    if (dn[i] <= 0) dn[i] = m_dim.DN;
  for (int i = 0; i < n; ++i)
    if (dn[i] <= 0) {
      text.Empty();
      return m_dim.DN;
    }
  // Without connections the loops above check nothing, so the own size is tested here.
  if (n == 0 && m_dim.DN <= 0) {
    text.Empty();
    return m_dim.DN;
  }
  bool same = true;
  for (int i = 1; i < n; ++i) same = same && dn[i] == dn[0];
  if (n == 0 || same) {
    text.Format(TranslateModuleText(L"DN %d"), n ? dn[0] : m_dim.DN);
  } else if (n == 2) {
    text.Format(TranslateModuleText(L"DN %d/%d"), dn[0], dn[1]);
  } else if (n == 3) {
    // The larger end is named first and the branch stays in the middle. Own DN 100, flow direction
    // 1 at connection 0, and neighbours of 70 at connection 1 and 80 at connection 2 give the
    // slots 80, 70, 100 and the text DN 100x70x80.
    const bool firstLarger = dn[0] >= dn[2];
    text.Format(TranslateModuleText(L"DN %dx%dx%d"), firstLarger ? dn[0] : dn[2], dn[1], firstLarger ? dn[2] : dn[0]);
  } else if (n == 4) {
    text.Format(TranslateModuleText(L"DN %dx%dx%dx%d"), dn[0], dn[1], dn[2], dn[3]);
  } else {
    text.Empty();
  }
  return m_dim.DN;
}

// A name from the dimension entry goes before the composed text; the return value is the own DN in
// both cases.
int32_t AWFormteil::getDimensionName(CString& text) const {
  if (m_dim.name.IsEmpty()) {
    text.Empty();
    return getDimensionText(text);
  }
  text = m_dim.name;
  return m_dim.DN;
}

bool AWFormteil::inSiphonicSection() const {
  const vxNetTeilstrecke* section = getTeilstrecke();
  return section && (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
}

bool AWFormteil::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // The pipe system belongs to the material record only; other record types carry just the base
  // class data at this level.
  if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(m_reservedIndex);
    filer.writeInt32(m_rohrsystemIndex);
  }
  return filer.status();
}

bool AWFormteil::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftMaterial) {
    // Read into locals first, so a record that ends early leaves both members as they were.
    int32_t reserved = -1, index = -1;
    if (!filer.readInt32(reserved) || !filer.readInt32(index)) return false;
    m_reservedIndex = reserved;
    m_rohrsystemIndex = index < 0 ? -1 : index;
    // Called for the pipe system: the fittings' setTecData resolves tables and connections from
    // the new index and then returns at the null data, without reading rows.
    setTecData(nullptr);
  }
  return filer.status();
}

// The stored size has to match exactly before anything is read, so the size tells the old record
// layouts apart. The buffer must hold that many bytes.
bool AWFormteil::readLegacyOfSize(size_t size, uint8_t* bytes) const {
  return getLegacySize() == size && readLegacyBlock(bytes, size);
}

// ---- Bogen

Bogen::Bogen(const CString& id) : AWFormteil(id, AW_BOGEN) { Bogen::setDefaults(); }

// Yields null instead of throwing when memory runs out, so the result has to be checked; the other
// create functions here do the same.
vxNetBauteil* CreateBogen(const CString& id) { return new (std::nothrow) Bogen(id); }

void Bogen::setDefaults() {
  AWFormteil::setDefaults();
  m_angle = 87;
  Unset(m_zeta);
  m_sectionBreak = 0;
}

// Each limit belongs to the smaller class: 45 gives W45 and 46 gives W90, as does the default of
// 87.
const wchar_t* Bogen::zetaCode(int angle) {
  if (angle <= 12) return L"W11";
  if (angle <= 15) return L"W15";
  if (angle <= 23) return L"W22";
  if (angle <= 30) return L"W30";
  if (angle <= 45) return L"W45";
  return L"W90";
}

bool Bogen::setTecData(vxNetTecData* tecData) {
  // The pipe system is taken before the data is tested, so a call with null still renews it.
  if (!takePipeSystem() || !tecData) return false;
  m_tecData = tecData;
  // Values from the former technical data must not remain when the new rows bring none.
  Unset(m_zeta);
  ForEachTecRow(tecData, [this](const CString& tag, const CString& value) {
    if (TecTagIs(tag, L"#DMW"))
      m_sectionBreak = TecInt(value) != 0 ? 1 : 0;
    else if (TecTagIs(tag, L"#ZTA"))
      m_zeta.entered = TecReal(value, tag);
    else if (TecTagIs(tag, L"#WIN"))
      m_angle = TecInt(value);
  });
  if (SiphonicMethod2()) {
    // Under method 2 the value just read from the rows is dropped; only the reference record with
    // the same number counts, and if it is not found the zeta stays unset.
    Unset(m_zeta);
    vxNetTecManager* tec = GetTecManager();
    const vxNetTecData* reference = tec ? tec->searchTecDataInFile(L"BS_8490", tecData->getNumber()) : nullptr;
    ForEachTecRow(reference, [this](const CString& tag, const CString& value) {
      if (!TecTagIs(tag, L"#ZTA")) return;
      m_zeta.determined = TecReal(value, tag);
      if (m_zeta.source != CZetaWert::kEntered) m_zeta.source = CZetaWert::kReference;
    });
  }
  return true;
}

void Bogen::calculateZeta() {
  vxNetTeilstrecke* section = getTeilstrecke();
  if (!section) return;
  if (SiphonicMethod2()) {
    // The value of the technical data counts: what was entered is dropped.
    m_zeta.entered = -1.0;
    m_zeta.source = CZetaWert::kEntered;
  } else {
    // Cleared before the lookup so that the result of an earlier calculation is not carried on.
    ClearDetermined(m_zeta);
    GetZetaReferenz().getZeta(m_dimTab, zetaCode(m_angle), m_zeta, section->getNennweite(), -1);
  }
  // Hands the effective value to the section data; without a section the method has returned
  // before and the former sum remains.
  m_tsDaten.zetaSum = static_cast<float>(m_zeta.getZeta());
}

void Bogen::prepareCalculation() {
  vxNetBauteil* next = nullptr;
  if (!getTeilstrecke() || !getConnectedBauteil(1, next)) return;
  // Before a component of type AW_VERBRAUCHER the bend is not counted, but its zeta is still
  // determined below.
  if (next->getTypeCode() != AW_VERBRAUCHER) {
    const int a = m_angle;
    // Sorts the angle into five counters: 87 goes to 4, 45 to 2 and 15 to 0, while 14 and less
    // give -1 and are not counted.
    const int bend = a >= 80 ? 4 : a >= 60 ? 3 : a >= 45 ? 2 : a >= 30 ? 1 : a > 14 ? 0 : -1;
    if (bend >= 0) m_tsDaten.bends[bend] = 1;
  }
  calculateZeta();
}

bool Bogen::readParameterValues() { return ReadZetaParameter(m_id, L"VX_WW_ZETA", m_zeta); }

bool Bogen::fillLabelAttribute(vxAttribute& attribute) {
  if (attribute.key == L"VX_WW_ZETA") {
    SetZetaAttribute(attribute, inSiphonicSection(), m_zeta, 2);
    return true;
  }
  if (attribute.key == L"VX_WW_LEG_DN") {
    const vxNetTeilstrecke* section = getTeilstrecke();
    // An elbow that is not yet part of a section shows 0.
    attribute.setInt(section ? section->getNennweite() : 0);
    return true;
  }
  return AWFormteil::fillLabelAttribute(attribute);
}

CLabelInfoArmaturList& Bogen::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  BuildFittingLabels(list, L"@Label-Element@Fitting: Bogen", AW_BOGEN,
                     {{L"@Label@Zeta-Wert", L"VX_WW_ZETA", 0}, {L"@Label@Nennweite", L"VX_WW_LEG_DN", 0}});
  return list;
}

bool Bogen::readLegacyXData() {
  uint8_t bytes[8] = {};
  // The old elbow record is a single double of 8 bytes; any other size is refused and the zeta
  // stays as it was.
  if (!readLegacyOfSize(sizeof bytes, bytes)) return false;
  m_zeta.entered = LegacyDouble(bytes);
  return true;
}

bool Bogen::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!AWFormteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) filer.writeDouble(m_zeta.entered);
  return filer.status();
}

bool Bogen::readXData(vxDbXDataFiler& filer) {
  if (!AWFormteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    double entered = -1.0;
    // A value that is not finite counts as a read failure, so it cannot get into the zeta sum.
    if (!filer.readDouble(entered) || !std::isfinite(entered)) return false;
    m_zeta.entered = entered;
  }
  return filer.status();
}

// Follows the network from connection 1 of the elbow to a pipe, and from connection 1 of that pipe
// to the drain. The pipe must be short and steep; on any false the article is 0.
bool Bogen::isDruckablaufAnschlussBogen(double maxLength, MATHANDLE& article) const {
  article = 0;
  if (m_angle < 85 || m_angle > 95) return false;
  vxNetBauteil* pipe = nullptr;
  if (!getConnectedBauteil(1, pipe) || pipe->getTypeCode() != AW_ROHR) return false;
  const double unit = AwDrawingUnit();
  const double length = pipe->getLength();
  // Both tests are negated so that a length that is not a number fails too. The lower limit keeps
  // out pipes of practically no length.
  if (!(length <= maxLength) || !(length > 0.001 * unit)) return false;
  vxNetBauteil* drain = nullptr;
  if (!pipe->getConnectedBauteil(1, drain) || drain->getTypeCode() != AW_DRUCKABLAUF) return false;
  if (!pipe->getAnschlussAt(0) || !pipe->getAnschlussAt(1)) return false;
  const double h = pipe->calculateDrawnHeightDifference();
  const vxBasePoint3d a = pipe->getFirstConnectionPoint();
  const vxBasePoint3d b = pipe->getSecondConnectionPoint();
  // Horizontal distance between the pipe's ends: measured in x and y when heights run along z,
  // otherwise in x alone.
  const double d = AwHeightAlongZ() ? std::hypot(b.x - a.x, b.y - a.y) : std::fabs(b.x - a.x);
  // A horizontal distance near zero counts as 90 degrees, which avoids the division. Otherwise h =
  // 0.5 over 50 units gives atan(10), about 84.3 degrees, and passes; over 100 units it is about
  // 78.7 and fails.
  const double angle = d / unit > 1e-8 ? std::atan((h * 1000.0) / (d / unit)) * 180.0 / M_PI : 90.0;
  if (!(angle > 80.0)) return false;
  // The article comes from the text of the drain's first connection. It can stay 0 although the
  // result is true, so callers have to allow for that.
  if (vxNetAnschluss* connection = drain->getAnschlussAt(0))
    article = connection->text.IsEmpty() ? 0 : matdbGetKeyHandle(connection->text);
  return true;
}

// ---- Abzweig

Abzweig::Abzweig(const CString& id) : AWFormteil(id, AW_ABZWEIG) { Abzweig::setDefaults(); }

vxNetBauteil* CreateAbzweig(const CString& id) { return new (std::nothrow) Abzweig(id); }

void Abzweig::setDefaults() {
  AWFormteil::setDefaults();
  // Taken from the settings as they are now; a stored record read later replaces it.
  m_innerRadius = static_cast<int16_t>(InnerRadiusDefault());
  m_angle = 87;
  Unset(m_branchZeta);
  Unset(m_passageZeta);
  m_sectionBreak = 1;
}

bool Abzweig::setTecData(vxNetTecData* tecData) {
  if (!takePipeSystem() || !tecData) return false;
  m_tecData = tecData;
  // Both values are cleared so that data without one of the two rows does not keep the former
  // value.
  Unset(m_branchZeta);
  Unset(m_passageZeta);
  ForEachTecRow(tecData, [this](const CString& tag, const CString& value) {
    if (TecTagIs(tag, L"#WIN"))
      m_angle = TecInt(value);
    else if (TecTagIs(tag, L"#ZTA"))
      m_branchZeta.setEingegeben(TecReal(value, tag));
    else if (TecTagIs(tag, L"#ZTD"))
      m_passageZeta.setEingegeben(TecReal(value, tag));
  });
  return true;
}

void Abzweig::calculateZeta() {
  // Cleared before the checks, so a branch that is not fully connected ends with no determined
  // values.
  ClearDetermined(m_branchZeta);
  ClearDetermined(m_passageZeta);
  vxNetTeilstrecke* own = getTeilstrecke();
  vxNetBauteil* at[3] = {};
  // All three neighbours must exist and belong to a section, since their sizes and sections are
  // used below.
  for (int i = 0; i < 3; ++i)
    if (!getConnectedBauteil(i, at[i]) || !at[i]->getTeilstrecke()) return;
  // The neighbour at connection 0 has to lie in the branch's own section; connection 1 is then the
  // branching way and connection 2 the passage.
  if (!own || at[0]->getTeilstrecke() != own) return;
  vxNetTeilstrecke* branchWay = at[1]->getTeilstrecke();
  vxNetTeilstrecke* passage = at[2]->getTeilstrecke();
  CZetaReferenz& reference = GetZetaReferenz();
  reference.getZeta(m_dimTab, L"TVA45", m_branchZeta, branchWay->getNennweite(), -1);
  reference.getZeta(m_dimTab, L"TVD45", m_passageZeta, passage->getNennweite(), -1);
  // The values are stored on the two neighbouring sections, each looked up with the size of its
  // own section.
  passage->setBranchZeta(static_cast<float>(m_passageZeta.getZeta()));
  branchWay->setBranchZeta(static_cast<float>(m_branchZeta.getZeta()));
}

// The own sum stays 0 because calculateZeta puts the losses of the branch on the neighbouring
// sections; adding them here would count them twice.
void Abzweig::prepareCalculation() { m_tsDaten.zetaSum = 0.0; }

bool Abzweig::readParameterValues() {
  // Both are read into variables first: joined directly with ||, a passage value found would keep
  // the branch value from being read.
  const bool passage = ReadZetaParameter(m_id, L"VX_WW_ZETA_CONJUNCT_TRANSIT", m_passageZeta);
  const bool branch = ReadZetaParameter(m_id, L"VX_WW_ZETA_CONJUNCT_BRANCH", m_branchZeta);
  return passage || branch;
}

bool Abzweig::fillLabelAttribute(vxAttribute& attribute) {
  if (attribute.key == L"VX_WW_ZETA_CONJUNCT_TRANSIT" || attribute.key == L"VX_WW_ZETA_CONJUNCT_BRANCH") {
    const bool transit = attribute.key == L"VX_WW_ZETA_CONJUNCT_TRANSIT";
    SetZetaAttribute(attribute, inSiphonicSection(), transit ? m_passageZeta : m_branchZeta, 1);
    return true;
  }
  if (attribute.key == L"VX_WW_FITTING_TEE_DN") {
    CString text;
    getDimensionText(text);
    attribute.setText(text);
    return true;
  }
  return AWFormteil::fillLabelAttribute(attribute);
}

CLabelInfoArmaturList& Abzweig::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  BuildFittingLabels(list, L"@Label-Element@Fitting: Abzweig", AW_ABZWEIG,
                     {{L"@Label@Nennweiten", L"VX_WW_FITTING_TEE_DN", 1},
                      {L"@Label@Zeta-Wert (Durchgang)", L"VX_WW_ZETA_CONJUNCT_TRANSIT", 0},
                      {L"@Label@Zeta-Wert (Abzweig)", L"VX_WW_ZETA_CONJUNCT_BRANCH", 0}});
  return list;
}

bool Abzweig::readLegacyXData() {
  uint8_t bytes[24] = {};
  // The longer old layout has the 16-bit flag at byte 0 and two doubles at bytes 8 and 16, branch
  // before passage; the shorter one has the flag alone.
  if (readLegacyOfSize(24, bytes)) {
    m_innerRadius = LegacyInt16(bytes);
    m_legacyZeta[0] = LegacyDouble(bytes + 8);
    m_legacyZeta[1] = LegacyDouble(bytes + 16);
    m_branchZeta.entered = m_legacyZeta[0];
    m_passageZeta.entered = m_legacyZeta[1];
    return true;
  }
  if (!readLegacyOfSize(2, bytes)) return false;
  m_innerRadius = LegacyInt16(bytes);
  return true;
}

bool Abzweig::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!AWFormteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    // The order of flag, branch and passage is the record format; readXData has to change along
    // with it.
    filer.writeInt16(m_innerRadius);
    filer.writeDouble(m_branchZeta.entered);
    filer.writeDouble(m_passageZeta.entered);
  }
  return filer.status();
}

bool Abzweig::readXData(vxDbXDataFiler& filer) {
  if (!AWFormteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    int16_t flag = 0;
    double branch = -1.0, passage = -1.0;
    // One missing or non-finite value refuses all three, so the members never hold a mix of old
    // and new data.
    if (!filer.readInt16(flag) || !filer.readDouble(branch) || !filer.readDouble(passage) || !std::isfinite(branch) ||
        !std::isfinite(passage))
      return false;
    m_innerRadius = flag;
    m_branchZeta.entered = branch;
    m_passageZeta.entered = passage;
  }
  return filer.status();
}

// ---- Doppelabzweig

Doppelabzweig::Doppelabzweig(const CString& id) : AWFormteil(id, AW_DOPPELABZWEIG) { Doppelabzweig::setDefaults(); }

vxNetBauteil* CreateDoppelabzweig(const CString& id) { return new (std::nothrow) Doppelabzweig(id); }

void Doppelabzweig::setDefaults() {
  AWFormteil::setDefaults();
  m_innerRadius = static_cast<int16_t>(InnerRadiusDefault());
  m_angle = 87;
  m_corner = 0;
  m_sectionBreak = 1;
}

bool Doppelabzweig::setTecData(vxNetTecData* tecData) {
  if (!takePipeSystem() || !tecData) return false;
  m_tecData = tecData;
  // Only the angle and the corner value are taken; the double branch reads no zeta from its data.
  ForEachTecRow(tecData, [this](const CString& tag, const CString& value) {
    if (TecTagIs(tag, L"#WIN"))
      m_angle = TecInt(value);
    else if (TecTagIs(tag, L"#ECK"))
      m_corner = TecInt(value);
  });
  return true;
}

CLabelInfoArmaturList& Doppelabzweig::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  BuildFittingLabels(list, L"@Label-Element@Fitting: Doppelabzweig", AW_DOPPELABZWEIG, {});
  return list;
}

bool Doppelabzweig::readLegacyXData() {
  uint8_t bytes[2] = {};
  if (!readLegacyOfSize(2, bytes)) return false;
  m_innerRadius = LegacyInt16(bytes);
  return true;
}

// Returns the index of the first connection with flow direction 1, or -1 if there is none, which
// must be tested before it is used as an index.
int Doppelabzweig::findSide1Anschluss() const {
  for (int i = 0; i < getAnschlussCount(); ++i)
    if (const vxNetAnschluss* connection = getAnschlussAt(i); connection && connection->flowDirection == 1) return i;
  return -1;
}

bool Doppelabzweig::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!AWFormteil::writeBauteilXData(filer)) return false;
  // The flag follows the base class data, and readXData expects it in the same place.
  if (filer.filerType() == Vexaro::ftBauteil) filer.writeInt16(m_innerRadius);
  return filer.status();
}

bool Doppelabzweig::readXData(vxDbXDataFiler& filer) {
  if (!AWFormteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    int16_t flag = 0;
    if (!filer.readInt16(flag)) return false;
    m_innerRadius = flag;
  }
  return filer.status();
}
