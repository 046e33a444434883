// The apparatus: subtype from the technical data, records and old records, zeta, dimension and
// label values.
#include "drainnet/Apparat.h"

#include <cmath>
#include <cstring>
#include <new>

#include <corebase/vxAttribute.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwMaterial.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/DrainModule.h"
#include "drainnet/InlineParts.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Ties a subtype code to the identifier used in the technical data and to its label caption, so
// the lookup and the label tables work from one list.
struct ApparatSubtypeRow {
  int32_t subType;
  const wchar_t* identifier;
  const wchar_t* caption;
};

// ApparatSubtypeFromIdentifier searches the identifier column, and getLabelInfoList builds one
// label table per row in this order. A subtype without a row here can't be found by identifier and
// gets no label table of its own.
constexpr ApparatSubtypeRow kApparatSubtypes[] = {
    {AW_APP_BRANDSCHUTZ, L"FireProtectionCollar", L"@Label-Element@Brandschutzmanschette"},
    {AW_APP_REINIGUNG, L"InspectionOpening", L"@Label-Element@Reinigungsöffnung"},
    {AW_APP_SCHIEBEMUFFE, L"SlidingSleeve", L"@Label-Element@Schiebemuffe"},
    {AW_APP_TRENNUNG, L"SectionPartSeparation", L"@Label-Element@Teilstreckentrennung, Werkstofftrennung"},
    {AW_APP_DRUCKUEBERGANG, L"PressureTransition", L"@Label-Element@Übergang auf Teilfüllung, Druckentwässerung"},
    {AW_APP_ENTSPANNUNG, L"PressureRelief", L"@Label-Element@Übergang auf Entspannung, Druckentwässerung"},
    {AW_APP_SCHACHT_OFFEN, L"SewerOpen", L"@Label-Element@Schacht (offen)"},
    {AW_APP_SCHACHT_GESCHLOSSEN, L"SewerClosed", L"@Label-Element@Schacht (geschlossen)"},
    {AW_APP_ABSPERRSCHIEBER, L"GateValve", L"@Label-Element@Absperrschieber"},
    {AW_APP_RUECKFLUSS, L"BackflowPreventer", L"@Label-Element@Rückflussverhinderer"},
    {AW_APP_FETTABSCHEIDER, L"GreaseSeperator", L"@Label-Element@Fettabscheider"},
};

// These two subtypes share two treatments: calculateZeta looks up a reference zeta for them, and
// determineMaterial joins their two pipes with a reducer or transition.
bool IsApparatTransition(int32_t subType) { return subType == AW_APP_DRUCKUEBERGANG || subType == AW_APP_ENTSPANNUNG; }

// A text of an old record: it stops at its first zero or at the end of its field.
CString ApparatFieldText(const uint8_t* p, size_t width) {
  // The buffer is zero-filled and one byte longer than the largest copy, so the text stays
  // terminated even when its field is full and holds no zero.
  char text[Apparat::kTextBytes + 1] = {};
  // Copies the smaller of width and kTextBytes; p must point to at least that many readable bytes.
  std::memcpy(text, p, width < sizeof text - 1 ? width : sizeof text - 1);
  return CString(text);
}

}  // namespace

// Compares exactly, including case. A result of 0 means that no row matched, and setTecData then
// keeps the subtype it has.
int32_t ApparatSubtypeFromIdentifier(const CString& identifier) {
  for (const ApparatSubtypeRow& row : kApparatSubtypes)
    if (identifier == row.identifier) return row.subType;
  return 0;
}

// Fallback for technical data without an identifier. It knows only four of the subtypes and
// returns 0 for other codes.
int32_t ApparatSubtypeFromShortCode(const CString& code) {
  const struct {
    const wchar_t* code;
    int32_t subType;
  } codes[] = {
      {L"BS", AW_APP_BRANDSCHUTZ}, {L"RÖ", AW_APP_REINIGUNG}, {L"SM", AW_APP_SCHIEBEMUFFE}, {L"UEB", AW_APP_TRENNUNG}};
  // The table entries are in capitals, so the code is converted before the comparison.
  const CString upper = AwUpperText(code);
  for (const auto& c : codes)
    if (upper == c.code) return c.subType;
  return 0;
}

Apparat::Apparat(const CString& id) : vxNetBauteil(id, AW_APPARAT) { Apparat::setDefaults(); }

Apparat::~Apparat() { m_armatur.clear(); }

// When there is no memory for the object the result is null instead of an exception, so the caller
// has to test it.
vxNetBauteil* CreateApparat(const CString& id) { return new (std::nothrow) Apparat(id); }

// Leaves the subtype, the installation name and the reserved text as they are; setTecData empties
// the two texts itself.
void Apparat::setDefaults() {
  m_legacyZeta = 0.0f;
  m_storedValue = 0;
  m_noMaterial = 0;
  m_armatur.clear();
  m_zeta = CZetaWert();
  m_sectionBreak = 0;
}

// Keeps one character less than kTextBytes, which leaves space for a terminating zero in a field
// of that size. The readers go through this setter too, so the limit also holds for stored names.
void Apparat::setAnlagenName(const CString& name) { m_anlagenName = name.Left(kTextBytes - 1); }

CString Apparat::getLabelElementKey() const {
  return m_subType == AW_APP_DRUCKUEBERGANG ? L"VX_WW_APPARATUS_PRESSURE_JUNCTION" : L"VX_WW_APPARATUS";
}

// Drops what earlier technical data left behind before reading the new set, so a null argument
// works as a reset. The subtype is not cleared: it changes only when the identifier, the short
// code or a row names one.
bool Apparat::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  m_armatur.clear();
  m_reservedText.Empty();
  m_anlagenName.Empty();
  m_zeta = CZetaWert();
  m_noMaterial = 0;
  if (!tecData) return true;
  // A filled identifier takes precedence, and the short code counts only when it is empty. An
  // unknown identifier does not fall back to the short code.
  const CString identifier = tecData->getSubtypeText();
  if (identifier.IsEmpty()) {
    const CString code = tecData->getKennung();
    if (const int32_t sub = ApparatSubtypeFromShortCode(code)) m_subType = sub;
    // Codes starting with RABZ mark an apparatus without material; determineMaterial then succeeds
    // without adding lines.
    if (code.Left(4) == L"RABZ") m_noMaterial = 1;
  } else if (const int32_t sub = ApparatSubtypeFromIdentifier(identifier)) {
    m_subType = sub;
  }
  // Rows are applied in table order after the identifier, so a row can override the subtype found
  // above, and of two rows that set the same member the later one wins.
  for (int i = 0; i < tecData->getRowCount(); ++i) {
    const vxTecRow* row = tecData->getRow(i);
    // An empty cell is skipped, so it can't overwrite a value with an empty text or a zero.
    if (!row || row->getRawValue().IsEmpty()) continue;
    const CString& tag = row->getTag();
    const CString& value = row->getRawValue();
    if (TecTagIs(tag, L"#HER"))
      m_dataSetName = value;
    else if (TecTagIs(tag, L"#MMD"))
      m_mmdFileName = value;
    else if (TecTagIs(tag, L"#BSN"))
      m_armatur.setBestellnummerFromEntry(value);
    else if (TecTagIs(tag, L"#ANS") || TecTagIs(tag, L"#AN1"))
      m_armatur.setAnschluss1FromEntry(value);
    else if (TecTagIs(tag, L"#AN2"))
      m_armatur.setAnschluss2FromEntry(value);
    else if (TecTagIs(tag, L"#DIT"))
      m_armatur.setKvsFromEntry(value);
    else if (TecTagIs(tag, L"#ZTD"))
      m_armatur.setZetaFromEntry(value);
    else if (TecTagIs(tag, L"#DMW"))
      m_sectionBreak = TecInt(value) > 0 ? 1 : 0;
    else if (TecTagIs(tag, L"#ZTA"))
      m_zeta.setEingegeben(TecReal(value, tag));
    else if (TecTagIs(tag, L"#OFS")) {
      if (TecInt(value) > 0) m_subType = AW_APP_SCHACHT_OFFEN;
    } else if (TecTagIs(tag, L"#DRT") || TecTagIs(tag, L"#DRE")) {
      // Zero means that the property is switched off, so neither the subtype nor the section break
      // is touched.
      if (TecInt(value) == 0) continue;
      m_subType = TecTagIs(tag, L"#DRT") ? AW_APP_DRUCKUEBERGANG : AW_APP_ENTSPANNUNG;
      m_sectionBreak = 1;
    }
  }
  // Has to follow the row loop: a separation gets an entered zeta of 0 even when a #ZTA row
  // supplied another value.
  if (m_subType == AW_APP_TRENNUNG) m_zeta.setEingegeben(0.0);
  TakeAwTecTexts(*this, *tecData, m_armatur);
  return true;
}

// For section data the pressure transition writes nothing and still reports success. readXData
// tests the same condition, and the two must stay in step or the reader would look for values that
// were never written.
bool Apparat::writeBauteilXData(vxDbXDataFiler& filer) {
  if (filer.filerType() == Vexaro::ftTeilstrecke && m_subType == AW_APP_DRUCKUEBERGANG) return true;
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // The order is integer, zeta, name and an empty string. The last one holds a place in the
  // record, which readXData reads and discards.
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeInt32(m_storedValue);
    filer.writeDouble(m_zeta.entered);
    filer.writeString(m_anlagenName);
    filer.writeString(CString());
  }
  return filer.status();
}

bool Apparat::readXData(vxDbXDataFiler& filer) {
  if (filer.filerType() == Vexaro::ftTeilstrecke && m_subType == AW_APP_DRUCKUEBERGANG) return true;
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() != Vexaro::ftBauteil) return filer.status();
  // All four values are read into locals first, so a read that breaks off halfway leaves this
  // class's own members unchanged.
  int32_t stored = 0;
  double zeta = -1.0;
  CString name, ignored;
  if (!filer.readInt32(stored) || !filer.readDouble(zeta) || !filer.readString(name) || !filer.readString(ignored))
    return false;
  m_storedValue = stored;
  // A value that is not finite or outside the dialog's range is no entered zeta.
  m_zeta.entered = std::isfinite(zeta) && zeta <= 100.0 ? zeta : -1.0;
  setAnlagenName(name);
  return filer.status();
}

// The block size selects the layout. 168 bytes hold a float at 0, texts at 4 and 84 and an integer
// at 164; 4 bytes hold the float alone; 1 byte stands for a zeta of 0. Other sizes are refused
// before a member changes.
bool Apparat::readLegacyXData() {
  const size_t size = getLegacySize();
  if (size == 168) {
    uint8_t bytes[168] = {};
    if (!readLegacyBlock(bytes, sizeof bytes)) return false;
    m_legacyZeta = LegacyFloat(bytes);
    m_reservedText = ApparatFieldText(bytes + 4, kTextBytes);
    setAnlagenName(ApparatFieldText(bytes + 84, kTextBytes));
    m_storedValue = LegacyInt32(bytes + 164);
  } else if (size == 4) {
    uint8_t bytes[4] = {};
    if (!readLegacyBlock(bytes, sizeof bytes)) return false;
    m_legacyZeta = LegacyFloat(bytes);
  } else if (size == 1) {
    m_legacyZeta = 0.0f;
  } else {
    return false;
  }
  // All accepted sizes end here, so the old zeta counts as an entered one, also the 0.0 of the
  // one-byte record.
  m_zeta.setEingegeben(m_legacyZeta);
  return true;
}

bool Apparat::readParameterValues() {
  double value = 0.0;
  // The negated comparison rejects NaN as well as values near zero: 0.0 and NaN return false and
  // leave m_zeta alone, while 0.5 is taken as entered.
  if (!ReadElementAttributeDouble(m_id, L"VX_WW_ZETA", 22003, value) || !(std::fabs(value) > 1e-10)) return false;
  m_zeta.setEingegeben(value);
  return true;
}

CString Apparat::getInfoText() const {
  CString text = vxNetBauteil::getDisplayName();
  const CString material = GetConnectionMaterialText(*this);
  if (!material.IsEmpty()) text += L"\n" + material;
  return text;
}

// Puts the loss coefficient for the section calculation into m_tsDaten.zetaSum. The determined
// part is rebuilt on each call, while an entered value and its source survive.
void Apparat::calculateZeta() {
  m_zeta.determined = 0.0;
  if (!m_zeta.isEingegeben()) m_zeta.source = CZetaWert::kUnset;
  // A separation adds no loss, whatever m_zeta holds.
  if (m_subType == AW_APP_TRENNUNG) {
    m_tsDaten.zetaSum = 0.0;
    return;
  }
  if (IsApparatTransition(m_subType)) {
    vxNetBauteil* next = nullptr;
    // The reference value depends on the dimension table and nominal width of the section at
    // connection 1. Without that section there is nothing to look up, and zetaSum keeps its former
    // value.
    vxNetTeilstrecke* section = getConnectedBauteil(1, next) && next ? next->getTeilstrecke() : nullptr;
    if (!section) return;
    GetZetaReferenz().getZeta(section->getDimTab(), L"TRS", m_zeta, section->getNennweite(), -1);
  }
  m_tsDaten.zetaSum = m_zeta.getZeta();
}

// Both flags are written on each call, so a changed subtype also clears the flag of the former
// one.
void Apparat::prepareCalculation() {
  m_tsDaten.apparatus[0] = m_subType == AW_APP_SCHACHT_OFFEN ? 1 : 0;
  m_tsDaten.apparatus[1] = m_subType == AW_APP_FETTABSCHEIDER ? 1 : 0;
  calculateZeta();
}

void Apparat::initMedium() {
  // Other subtypes keep the medium they already have.
  if (m_subType == AW_APP_DRUCKUEBERGANG) m_medium = AW_MED_REGEN;
}

int16_t Apparat::assignDimension() { return AssignSectionPipeDimension(*this); }

// The apparatus has no dimension of its own and borrows one from a pipe. It asks the neighbour if
// that is a pipe, then the first pipe of the neighbour's section, then the nearest pipe of its own
// section. The result is null when none is found.
SDim* Apparat::getConnectionDimension(vxNetBauteil* neighbour) {
  int direction = 1;
  // Stays -1 for a null or unconnected neighbour, which leads straight to the search in the own
  // section with direction 1.
  const int index = neighbour ? findAnschlussTo(neighbour) : -1;
  if (index >= 0) {
    if (const vxNetAnschluss* connection = getAnschlussAt(index); connection && connection->flowDirection == 1)
      direction = 0;
    vxNetBauteil* pipe = neighbour->isRohr() ? neighbour : FirstSectionPipe(neighbour->getTeilstrecke());
    // The test against this keeps the call from coming back to the same object without end.
    if (pipe && pipe != this) return pipe->getConnectionDimension(this);
  }
  vxNetTeilstrecke* own = getTeilstrecke();
  vxNetBauteil* nearest = own ? FindNearestRohr(own, direction) : nullptr;
  // Nothing lies in the preferred direction, so the opposite one is tried before giving up.
  if (!nearest && own) nearest = FindNearestRohr(own, direction == 0 ? 1 : 0);
  return nearest ? nearest->getConnectionDimension(this) : nullptr;
}

// Two equal widths give one number, as in "DN 100"; widths of 100 and 70 give "DN 100/70". A side
// without neighbour or dimension counts as 0, which gives "DN 100/0". The return value is the
// width at connection 0.
int32_t Apparat::getDimensionText(CString& text) const {
  int dn[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* other = nullptr;
    if (!getConnectedBauteil(i, other) || !other) continue;
    const SDim* d = other->getConnectionDimension(const_cast<Apparat*>(this));
    // A neighbour that can't give a dimension itself is represented by the first pipe of its
    // section.
    if (!d)
      if (vxNetBauteil* pipe = FirstSectionPipe(other->getTeilstrecke())) d = pipe->getConnectionDimension(nullptr);
    dn[i] = d ? d->DN : 0;
  }
  if (dn[0] == dn[1])
    text.Format(AwTr(L"DN %d").GetString(), dn[0]);
  else
    text.Format(AwTr(L"DN %d/%d").GetString(), dn[0], dn[1]);
  return dn[0];
}

// Builds the material lines by one of several routes: a joining article between two pipes, an
// article of a size variant, a coupling from the article list, or a generic line. It returns false
// only when there is no pipe system.
bool Apparat::determineMaterial() {
  clearMaterial();
  CRodeVuzeSystem* system = AwMaterialSystem(*this);
  if (!system) return false;
  // An apparatus that carries no material of its own has no lines and no joints.
  if (m_noMaterial) return true;
  const CString catalogue = GetMaterialKatalog(*this);
  vxNetTeilstrecke* section = getTeilstrecke();
  const bool eccentric = AwEccentricReduction(*this);
  // Material key of a connection; 0 stands for a missing connection or one without text.
  const auto kind = [this](int i) {
    const vxNetAnschluss* a = getAnschlussAt(i);
    return a && !a->text.IsEmpty() ? matdbGetKeyHandle(a->text) : MATHANDLE(0);
  };
  vxNetBauteil *first = nullptr, *second = nullptr;
  const bool betweenPipes = getConnectedBauteil(0, first) && first && first->isRohr() &&
                            getConnectedBauteil(1, second) && second && second->isRohr();
  if (betweenPipes && (m_subType == AW_APP_TRENNUNG || IsApparatTransition(m_subType))) {
    // A transition between two pipes: the reducer or transition that joins their materials.
    const MATHANDLE m0 = kind(0), m1 = kind(1);
    CArtikelSet set;
    // The attempts run from the preferred to the last resort and stop at the first hit: a reducer
    // of the wanted eccentricity, one of the opposite kind, then a DIN 1986 transition.
    const bool resolved = system->AddReduzierungen(&set, m0, m1, 0, eccentric) ||
                          system->AddReduzierungen(&set, m0, m1, 0, !eccentric) ||
                          FindUebergangDin1986(*this, catalogue, set, m0, m1);
    AddZubehoerUndSchellen(*this, catalogue, set, true);
    // Accessories may fill the set although no joining article was found. The set is therefore
    // booked whenever it has content, while the generic line below depends on resolved alone.
    if (!set.IsEmpty()) {
      POSITION head = set.GetHeadPosition();
      // The first article of the set decides the connection types, so the order in which the set
      // is filled matters.
      AssignAnschlussTypen(set.GetNext(head)->m_hArtikel, *this, catalogue);
      AddAwArtikelSet(catalogue, set, m_anschlussStueckliste, 1.0);
    }
    if (!resolved) AddAwGenericLine(*this, m_anschlussStueckliste, L"zz");
    SetAnschlussMarke(*this, true);
    return true;
  }
  setAnschlussErledigt(1, true);
  const int dn = section ? section->getNennweite() : 0;
  // A cleaning opening is an accessory of the joint it sits in.
  StListeClass& lines = m_subType == AW_APP_REINIGUNG ? m_anschlussStueckliste : m_stueckliste;
  // An exact match for the nominal width comes first, then the last variant. The result stays null
  // only if neither call finds one, and that selects the coupling route further down.
  const CArmatur* variant = m_armatur.findByDn(dn);
  if (!variant) variant = m_armatur.lastVariant();
  if (variant && !m_armatur.isUserDefined() && m_armatur.hasBestellnummern()) {
    CArtikelSet set;
    // Without a catalogue of its own type, the apparatus's own material file with the
    // per-component material option.
    const CString fallback = AwMaterialPerComponent() && !getMmdFileName().IsEmpty() ? getMmdFileName() : catalogue;
    // The catalogue returned here, not the fallback passed in, is used for the accessories and for
    // the booked lines.
    const CString own = TakeAwVariantArticle(*this, m_armatur, *variant, fallback, dn, set);
    AddZubehoerUndSchellen(*this, own, set, false);
    if (!set.IsEmpty())
      AddAwArtikelSet(own, set, lines, 1.0);
    else
      AddAwGenericLine(*this, lines, L"ee");
  } else if (!variant) {
    // Without a size variant: the coupling of the article list that its record names, for the
    // material of connection 0 (and of connection 1 where it has one).
    const MATHANDLE list =
        m_tecData && system->GetSystem() ? AwFindNode(system->GetSystem(), m_tecData->getBezeichnung()) : 0;
    const MATHANDLE m0 = kind(0), m1 = kind(1);
    // If connection 1 has no material, that of connection 0 stands in for both sides: m1 = 0 gives
    // the pair {m0, m0}.
    MATHANDLE article = 0, pair[2] = {m0, m1 ? m1 : m0}, out[2] = {0, 0};
    const bool found = list && (system->FindKupplung(article, list, pair, out, false, eccentric) ||
                                system->FindKupplung(article, list, pair, out, false, !eccentric));
    if (found && article) {
      CArtikelSet set;
      set.Add(1.0f, article, 0);
      AddZubehoerUndSchellen(*this, catalogue, set, false);
      AddAwArtikelSet(catalogue, set, lines, 1.0);
      AssignAnschlussTypen(article, *this, catalogue);
    } else {
      AssignAnschlussTypen(0, *this, catalogue);
      SetAnschlussMarke(*this, true);
      AddAwGenericLine(*this, lines, L"ee");
    }
  } else {
    // The user's own data: no article of its own.
    SetAwConnectionSizeTexts(*this, dn);
    SetAnschlussMarke(*this, true);
    AddAwGenericLine(*this, lines, L"ee");
  }
  // Each of the three routes above ends here, so every connection gets its joint. Joining articles
  // between two pipes and apparatuses without material have returned earlier.
  for (int i = 0; i < getAnschlussCount(); ++i) DetermineJoint(*this, i, catalogue, eccentric, false);
  return true;
}

// Appends to the caller's arrays and keeps what they already contain. Without technical data it
// adds nothing and returns false.
bool Apparat::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

bool Apparat::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_WW_SYSTEM_NAME" || key == L"BEZ") {
    // The placeholder only goes into the label; m_anlagenName itself stays empty.
    attribute.setText(m_anlagenName.IsEmpty() ? AwTr(L"<Unbenannte Anlage>") : m_anlagenName);
    attribute.unit = 1000001;
    return true;
  }
  if (key == L"VX_WW_ZETA") {
    const vxNetTeilstrecke* section = getTeilstrecke();
    // The medium is a bit mask, so the test also holds when further bits are set. Outside pressure
    // drainage the label shows 0 even if a zeta was entered.
    const bool siphonic = section && (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0;
    attribute.setDouble(siphonic ? m_zeta.getZeta() : 0.0, 22003, 1);
    attribute.displayUnit = 1000000;
    return true;
  }
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// The list is built on the first call and then shared by all apparatuses. Callers get the list
// itself, so a change they make stays visible to everyone.
CLabelInfoArmaturList& Apparat::getLabelInfoList() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() > 0) return list;
  AddAwLabelTable(list, L"@Label-Element@Apparat", AW_APPARAT, {});
  for (const ApparatSubtypeRow& row : kApparatSubtypes) {
    LabelInfoArmatur* table = nullptr;
    switch (row.subType) {
      case AW_APP_REINIGUNG:
      case AW_APP_TRENNUNG:
      case AW_APP_ABSPERRSCHIEBER:
      case AW_APP_RUECKFLUSS:
        table = AddAwLabelTable(list, row.caption, AW_APPARAT, {{L"@Label@Zeta-Wert", L"VX_WW_ZETA", 0}});
        break;
      case AW_APP_DRUCKUEBERGANG:
        table = AddAwLabelTable(list, row.caption, AW_APPARAT, {{L"@Label@Zeta-Wert", L"VX_WW_ZETA", 1}});
        break;
      case AW_APP_ENTSPANNUNG:
        table = AddAwLabelTable(
            list, row.caption, AW_APPARAT,
            {{L"@Label@Zeta-Wert", L"VX_WW_ZETA", 1}, {L"@Label@Anlagenbezeichnung", L"VX_WW_SYSTEM_NAME", 1}});
        break;
      default: table = AddAwLabelTable(list, row.caption, AW_APPARAT, {}); break;
    }
    // Each branch of the switch, the default included, assigns table, so a new branch has to do
    // the same before this line uses it.
    table->subTypes.Add(row.subType);
  }
  return list;
}
