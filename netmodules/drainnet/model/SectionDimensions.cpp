// The sizes of a drainage pipe section (the fixed size, the sizes its pipe system offers and the
// steps between them, handing sizes to the components and back) and its lengths and heights
// (sums, drawn values, spreading a requested length or height over the components).
#include <cfloat>
#include <cmath>

#include <PipeTab/DimTab.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Sizes the pipe system offers for drainage carry the flag 4.
constexpr uint32_t kOfferedFlag = 4;

// A null entry counts as not offered. The flag is tested as a bit, so flags of 5 pass and flags of
// 3 do not.
bool IsOffered(const SDim* entry) { return entry && (entry->flags & kOfferedFlag) != 0; }

bool IsPipeOrFitting(const vxNetBauteil* c) { return c->isRohr() || c->isFormteil(); }

// The title is translated here, while the text must arrive translated, since callers format
// numbers and names into it.
void AddSectionReport(vxNetTeilstrecke* section, ReportKind kind, const wchar_t* title, const CString& text) {
  ReportTo(kind, kLevelFirst, TranslateModuleText(title), text, {.section = section});
}

// A missing table and a component with nothing connected are negative codes too, but count as
// normal states of a section and raise no report.
bool Reportable(int code) { return code < 0 && code != kDimNoTable && code != kDimNothingConnected; }

}  // namespace

// Codes without a text of their own, kDimNothingConnected among them, get the general error text.
CString GetDimensionErrorText(int code) {
  switch (code) {
    case kDimNoTable: return TranslateModuleText(L"Keine Dimensionstabelle.");
    case kDimInvalidTable: return TranslateModuleText(L"Ungültige Dimensionstabelle");
    case kDimTooLarge: return TranslateModuleText(L"Angeforderte Dimension zu groß.");
    default: return TranslateModuleText(L"Unerwarteter Fehler!");
  }
}

DimTabClass* vxNetTeilstrecke::getDimTab() const { return m_dimTab; }

// A fixed size wins over the calculated one, and 0 means that none is fixed: fixed 150 with
// calculated 100 gives 150, fixed 0 gives 100.
int vxNetTeilstrecke::getNennweite() const { return m_fixedDN != 0 ? m_fixedDN : m_daten.dn; }

// With check set, a size the pipe system does not offer is refused before anything changes.
// Otherwise the section and its pipes and fittings take the value together; other components are
// left out.
bool vxNetTeilstrecke::setFixedNennweite(int16_t dn, bool check) {
  if (check && !isDimensionAvailable(dn)) return false;
  m_fixedDN = static_cast<uint16_t>(dn);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (IsPipeOrFitting(m_bauteile[i])) m_bauteile[i]->setFixedNennweite(static_cast<uint16_t>(dn));
  return true;
}

// Goes without the check because 0 is the mark for "not fixed" and no size to be looked up in the
// table.
void vxNetTeilstrecke::clearFixedNennweite() { setFixedNennweite(0, false); }

// The table keeps the position of the walk itself, as NextDim takes no argument. Do not start a
// second walk over the same table inside such a loop; this holds for the other size searches here
// as well.
bool vxNetTeilstrecke::isDimensionAvailable(int dn) const {
  DimTabClass* table = getDimTab();
  if (!table) return false;
  for (SDim* e = table->AnfangDim(); e; e = table->NextDim())
    if (IsOffered(e) && e->DN == dn) return true;
  return false;
}

CString vxNetTeilstrecke::getDnListText() const {
  CString text;
  DimTabClass* table = getDimTab();
  if (!table) return text;
  // Every size is preceded by the separator, the first one included: 50, 70 and 100 give
  // "|50|70|100". Without a table the text is empty.
  for (SDim* e = table->AnfangDim(); e; e = table->NextDim())
    if (IsOffered(e)) text.AppendFormat(L"|%d", e->DN);
  return text;
}

// Returns the first offered size above the given one in table order, which is the next step as
// long as the table ascends. Of 50, 70 and 100, 70 leads to 100, and 100 stays 100 because there
// is nothing above it.
int vxNetTeilstrecke::getNextDn(int dn) const {
  DimTabClass* table = getDimTab();
  if (!table) return dn;
  for (SDim* e = table->AnfangDim(); e; e = table->NextDim())
    if (IsOffered(e) && e->DN > dn) return e->DN;
  return dn;
}

// Counterpart of getNextDn: the last offered size met before the walk reaches the given one. Of
// 50, 70 and 100, 100 leads to 70, and 60 leads to 50.
int vxNetTeilstrecke::getPreviousDn(int dn) const {
  DimTabClass* table = getDimTab();
  if (!table) return dn;
  int found = 0;
  SDim* e = table->AnfangDim();
  // The first entry is always looked at, the further ones while they are below the size.
  for (bool first = true; e && (first || e->DN < dn); e = table->NextDim(), first = false)
    if (IsOffered(e)) found = e->DN;
  // The first entry is taken without comparing it, so the result may not be below the given size:
  // for 50 in a table starting at 50, found is 50 and the size is returned unchanged.
  return found > 0 && found < dn ? found : dn;
}

// Finds the last offered size whose di does not exceed m_maxDiameter. Returns -1 when that limit
// is negative, the medium is not pressure drainage, or there is no pipe, fitting or table.
int vxNetTeilstrecke::getMaxSiphonicDn() const {
  DimTabClass* table = getDimTab();
  if (m_maxDiameter < 0.0 || (m_daten.medium & AW_MED_DRUCKENTWAESSERUNG) == 0 || !getRohrOrFormteil() || !table)
    return -1;
  const SDim* before = nullptr;
  for (SDim* e = table->AnfangDim(); e; e = table->NextDim()) {
    if (!IsOffered(e)) continue;
    // With di values of 44, 69 and 104 and a limit of 80, the third entry stops the walk and the
    // second one is returned. If even the first offered size exceeds the limit, that size is the
    // answer, not -1. A di equal to the limit still fits.
    if (e->di > m_maxDiameter) return before ? before->DN : e->DN;
    before = e;
  }
  return before ? before->DN : -1;
}

double vxNetTeilstrecke::getPipeDiameter() const {
  vxNetBauteil* c = getRohrOrFormteil();
  const SDim* d = c ? c->getConnectionDimension(nullptr) : nullptr;
  return d ? d->di : 0.0;
}

double vxNetTeilstrecke::getPipeSecondDiameter() const {
  vxNetBauteil* c = getRohrOrFormteil();
  const SDim* d = c ? c->getConnectionDimension(nullptr) : nullptr;
  return d ? d->da : 0.0;
}

// A refusal does not stop the loop: the remaining pipes and fittings still get the size, and those
// already changed keep it. A section without pipes and fittings gives true.
bool vxNetTeilstrecke::setDimensionAll(int16_t dn) {
  bool ok = true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (IsPipeOrFitting(m_bauteile[i]) && m_bauteile[i]->setDimension(dn) < 0) ok = false;
  return ok;
}

// Lets the components find their sizes, pipes and fittings before the others, both times from the
// end of the list to its start, and then takes the section's own size from them.
bool vxNetTeilstrecke::assignDimensions() {
  int error = 0;
  const auto assign = [&error](vxNetBauteil* c) {
    const int code = c->assignDimension();
    // The first reportable code is kept for the message; the components after it are still
    // assigned.
    if (error == 0 && Reportable(code)) error = code;
  };
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (IsPipeOrFitting(m_bauteile[i])) assign(m_bauteile[i]);
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i)
    if (!IsPipeOrFitting(m_bauteile[i])) assign(m_bauteile[i]);
  if (error != 0) {
    CString text;
    text.Format(TranslateModuleText(L"Fehler beim Anpassen der Dimensionen: %s"),
                GetDimensionErrorText(error).GetString());
    AddSectionReport(this, kReportError, L"Fehlerhafte Anpassung der Dimensionen", text);
  }
  vxNetBauteil* drain = findBauteilByType(AW_DRUCKABLAUF);
  if (error == 0 && !drain) {
    // Stays 0 if no component has a size, so the section does not keep the size of an earlier
    // calculation.
    m_daten.dn = 0;
    // Takes size, inner diameter and area from one and the same component, the last in the list
    // with a positive size, so that the three values belong together.
    const auto take = [this](bool pipesOnly) {
      for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
        const vxNetBauteil* c = m_bauteile[i];
        if (pipesOnly && !IsPipeOrFitting(c)) continue;
        const CTsDaten& d = c->getTsDaten();
        if (d.dn <= 0) continue;
        m_daten.dn = d.dn;
        m_daten.innerDiameter = d.innerDiameter;
        m_daten.area = d.area;
        return true;
      }
      return false;
    };
    // Components other than pipes and fittings are asked when none of those has a size.
    if (!take(true)) take(false);
  }
  if (drain) {
    int size = drain->getTsDaten().dn;
    // A drain without a size counts as 75, and the value is written back to the drain's record so
    // that section and drain agree. This branch also runs after an error.
    if (size < 1) size = 75;
    m_daten.dn = static_cast<int16_t>(size);
    drain->getTsDaten().dn = static_cast<int16_t>(size);
    m_daten.innerDiameter = static_cast<float>(size);
  }
  return error == 0;
}

// Gives all pipes and fittings one fixed size, the largest fixed on any of them, and then lets
// every component fit itself. Pipes fixed at 70 and 100 both end at 100; if none is fixed, the 0
// clears the fixed size.
bool vxNetTeilstrecke::resetDimensions() {
  int largest = 0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (IsPipeOrFitting(m_bauteile[i]) && m_bauteile[i]->getFixedNennweite() > largest)
      largest = m_bauteile[i]->getFixedNennweite();
  // Must follow the search above, since it overwrites the very sizes that were compared.
  setFixedNennweite(static_cast<int16_t>(largest), false);
  int error = 0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    const int code = m_bauteile[i]->fitDimension();
    if (error == 0 && Reportable(code)) error = code;
  }
  if (error != 0)
    AddSectionReport(this, kReportError, L"Zurücksetzen der Dimensionen",
                     TranslateModuleText(L"Fehler beim Zurücksetzen der Dimensionen") + GetDimensionErrorText(error));
  // The calculated size is dropped, so getNennweite gives the fixed size, or 0, until sizes are
  // assigned again.
  m_daten.dn = 0;
  return error == 0;
}

// Not a plain getter: each call that finds no table name files an error report before it returns
// the fallback.
CString vxNetTeilstrecke::getMaterialTableName() {
  const DimTabClass* table = getRohrOrFormteil() ? getDimTab() : nullptr;
  if (table && !table->m_sRefTab1.IsEmpty()) return table->m_sRefTab1;
  AddSectionReport(this, kReportError, L"Fehlerhaftes Rohrsystem",
                   TranslateModuleText(L"Den aktuell verwendeten Rohrsystemen sind keine Materialbemessungswert-"
                                       L"Tabellen zugewiesen.\nEs wird die Tabelle für Gussrohrsysteme verwendet.\n"
                                       L"Abhilfe: In den PipeTabellen können die Materialbemessungswert-Tabellen "
                                       L"ausgewählt werden."));
  return L"RefMaterial_GUSS";
}

// ---- lengths and heights

double vxNetTeilstrecke::getLength() const {
  double sum = 0.0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) sum += m_bauteile[i]->getLength();
  return sum;
}

double vxNetTeilstrecke::getHeightDifference() const {
  double sum = 0.0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) sum += m_bauteile[i]->getHeightDifference();
  return sum;
}

float vxNetTeilstrecke::getDrawnLength() const {
  float sum = 0.0f;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) sum += static_cast<float>(m_bauteile[i]->calculateDrawnLength());
  return sum;
}

float vxNetTeilstrecke::getDrawnHeightDifference() const {
  float sum = 0.0f;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    sum += static_cast<float>(m_bauteile[i]->calculateDrawnHeightDifference());
  return sum;
}

// One component with a given height is enough for the whole section to count as given.
bool vxNetTeilstrecke::isHeightDifferenceGiven() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->isHeightDifferenceGiven()) return true;
  return false;
}

// Brings the section's stored length and height in line with its components. The methods below
// that change lengths or heights end with it, because the record would otherwise keep the old
// sums.
void vxNetTeilstrecke::updateSums() {
  double length = 0.0, height = 0.0;
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* c = m_bauteile[i];
    // Comes before the reads, so that the sums are made from the prepared values.
    c->prepareCalculation();
    length += c->getLength();
    height += c->getHeightDifference();
    // Overwritten on each turn of a loop that runs backwards, so the roughness of the first
    // component in the list remains. An empty section keeps its former roughness.
    m_daten.roughness = c->getTsDaten().roughness;
  }
  m_daten.length = static_cast<float>(length);
  m_daten.heightDifference = static_cast<float>(height);
}

// Fills a record of the caller's and leaves the section's own untouched. Pipes count with their
// drawn values, other components with the values in their records.
void vxNetTeilstrecke::sumDrawnValues(CTsDaten& record) const {
  record.reset();
  double length = 0.0, height = 0.0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* c = m_bauteile[i];
    if (c->isRohr()) {
      length += c->calculateDrawnLength();
      height += c->calculateDrawnHeightDifference();
    } else {
      length += c->getTsDaten().length;
      height += c->getTsDaten().heightDifference;
    }
    // The five bend counters are added up one by one over all components, pipes included.
    for (int b = 0; b < 5; ++b) record.bends[b] = static_cast<int16_t>(record.bends[b] + c->getTsDaten().bends[b]);
  }
  record.length = static_cast<float>(length);
  record.heightDifference = static_cast<float>(height);
}

// A length of practically zero hands 0.0 to every component as its fixed length. When nothing has
// a drawn length, no component is changed and the result is still true; false is kept for a
// request the other components use up.
bool vxNetTeilstrecke::setSectionLength(double length) {
  bool applied = true;
  if (length <= 0.00001) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->setFixedLength(0.0);
  } else if (const double drawn = getDrawnLength(); drawn > 0.00001) {
    // What is left for the pipes: of 10 m requested, other components of 1.5 m leave 8.5 m.
    double rest = length;
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
      if (!m_bauteile[i]->isRohr()) rest -= m_bauteile[i]->getLength();
    if (rest <= 0.00001) {
      // The other components take the whole length: the pipes would get none, or a negative one.
      CString text;
      // Taking the rest from the request gives back the sum of the other components: a request of
      // 5 m with a rest of -1 m reports 6 m.
      text.Format(TranslateModuleText(L"Die Länge %.3f m ist nicht größer als die Länge der übrigen Bauteile der "
                                      L"Teilstrecke (%.3f m). Die Längen bleiben unverändert."),
                  length, length - rest);
      AddSectionReport(this, kReportWarning, L"Länge der Teilstrecke", text);
      applied = false;
    } else {
      const double factor = rest / drawn;
      for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
        vxNetBauteil* c = m_bauteile[i];
        if (!c->isRohr()) continue;
        const double own = c->calculateDrawnLength();
        if (own > 0.00001) c->setFixedLength(own * factor);
      }
    }
  }
  // Runs on every path, the refused one included, so the record matches the components in any
  // case.
  updateSums();
  return applied;
}

// The value -FLT_MAX stands for "no height given" and is passed on to the components as it is.
// Zero and negative heights are real values here, hence the comparisons by absolute amount.
void vxNetTeilstrecke::setSectionHeightDifference(double height) {
  if (height <= -FLT_MAX) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->setHeightDifference(-FLT_MAX);
  } else if (const double drawn = getDrawnHeightDifference(); std::fabs(drawn) > 0.00001) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
      vxNetBauteil* c = m_bauteile[i];
      const double own = c->calculateDrawnHeightDifference();
      // Spreads in proportion to the drawn heights: with 0.6 requested and 0.3 drawn in total, a
      // component drawn with 0.1 gets 0.6 / 0.3 * 0.1 = 0.2.
      if (std::fabs(own) > 0.00001) c->setHeightDifference(height / drawn * own);
    }
  } else {
    // Reached for a section drawn level, but also when rises and falls cancel out, such as 0.5 and
    // -0.5. The height is then shared equally among the pipes: 0.6 over three pipes is 0.2 each.
    int pipes = 0;
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
      if (m_bauteile[i]->isRohr()) ++pipes;
    for (INT_PTR i = 0; i < m_bauteile.GetSize() && pipes > 0; ++i)
      if (m_bauteile[i]->isRohr()) m_bauteile[i]->setHeightDifference(height / pipes);
  }
  updateSums();
}

// Applies the length and height requested in the settings. The present values and flags are read
// before the first change, because setting the length already updates the components and sums.
void vxNetTeilstrecke::applyRequestedLengthAndHeight() {
  const double length = getLength();
  const double height = getHeightDifference();
  const bool fixedLength = hasFixedLength();
  const bool givenHeight = isHeightDifferenceGiven();
  const double requestedLength = m_settings.requestedLength;
  const double requestedHeight = m_settings.requestedHeight;
  if (requestedLength > 0.00001) {
    // A length that is already fixed at the requested value is not spread again.
    if (!fixedLength || std::fabs(requestedLength - length) > 0.00001) setSectionLength(requestedLength);
  } else if (fixedLength) {
    applyHandSetValues();
  }
  if (requestedHeight > 0.00001) {
    if (!givenHeight || std::fabs(requestedHeight - height) > 0.00001) setSectionHeightDifference(requestedHeight);
  } else if (givenHeight) {
    applyHandSetValues();
  }
  // The requests are used up here; a second call finds zeros and does not apply them again.
  m_settings.requestedLength = 0.0f;
  m_settings.requestedHeight = 0.0f;
}

// Refreshes the sums and copies the values set by hand into the calculation record. A setting of 0
// means "not set" and leaves the record's value standing.
void vxNetTeilstrecke::applyHandSetValues() {
  updateSums();
  // Ventilation sections skip the matching of type and position as well as the abflusskennzahl.
  if ((m_daten.medium & AW_MED_LUEFTUNG) == 0) {
    normalizeLage();
    if (m_settings.abflusskennzahl != 0.0f) m_daten.abflusskennzahl = m_settings.abflusskennzahl;
  }
  if (m_settings.minDn != 0) m_daten.minDn = m_settings.minDn;
  if (m_settings.maxDn != 0) m_daten.maxDn = m_settings.maxDn;
}

// Makes line type and position agree: type 4 with bit 2 in its position turns into type 5, and
// type 5 without that bit gets it.
void vxNetTeilstrecke::normalizeLage() {
  const int type = getLeitungstyp();
  const int lage = getLage();
  if (type == 4 && (lage & 2) != 0) {
    // The new type goes where the present one comes from. Written to the record while a fixed type
    // is set, it would have no effect.
    if (hasFixedLeitungstyp())
      m_settings.leitungstyp = 5;
    else
      m_daten.leitungstyp = 5;
  } else if (type == 5 && (lage & 2) == 0) {
    // Adds the bit and keeps the others: a position of 1 becomes 3.
    m_settings.lage = static_cast<int16_t>(m_settings.lage | 2);
  }
}

// Clears flows, counts and losses ahead of a new calculation; sizes, lengths and heights stay.
// Sections under pressure drainage return at once and keep all their values.
void vxNetTeilstrecke::resetCalculation() {
  if (m_daten.medium & AW_MED_DRUCKENTWAESSERUNG) return;
  CTsDaten& d = m_daten;
  d.du = d.duMax = d.qc = d.qww = d.qm = d.qtot = d.qCombined = 0.0f;
  d.kitchenSinks = d.wcs = 0;
  d.qr = d.calcFlow = d.qp = 0.0f;
  d.pumpFlows.RemoveAll();
  d.velocity = d.fillingDegree = 0.0f;
  d.zetaSum = d.frictionGradient = d.frictionLoss = d.localLoss = d.totalLoss = d.lossPerFlow = 0.0;
  d.consumers = 0;
  m_dynamicPressure = 0.0;
}
