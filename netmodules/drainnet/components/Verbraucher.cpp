// The discharge point: presets from the technical data and the standard's file, effective
// values, records and the old binary record, dimension and partial flows.
#include "drainnet/Verbraucher.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <string>
#include <system_error>

#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include <corebase/CheckedNumber.h>

namespace {

// Strict tolerance test: a difference equal to the tolerance no longer counts as near, and a NaN
// on either side makes the result false.
bool Near(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

// An entered value as read from a record: not finite counts as not entered.
float EnteredOrUnset(float value) { return std::isfinite(value) ? value : -1.0f; }

}  // namespace

bool Verbraucher::verbrData::operator==(const verbrData& other) const {
  return Near(spuelmenge, other.spuelmenge, 0.0001) && Near(du, other.du, 0.0001) && Near(qc, other.qc, 0.0001) &&
         dn == other.dn;
}

// The qualified call names this class's own setDefaults. During construction virtual dispatch
// would not reach a more derived override anyway.
Verbraucher::Verbraucher(const CString& id) : vxNetBauteil(id, AW_VERBRAUCHER) { Verbraucher::setDefaults(); }

vxNetBauteil* CreateVerbraucher(const CString& id) { return new Verbraucher(id); }

// Returns the entered values to "not entered": -1 for the two flows and the flush volume, 0 for
// the DN. Zero can't mark an unset flow, since an entered 0 is a real value and
// readParameterValues treats anything from 0 upwards as entered. The default values and the
// presets are not touched here.
void Verbraucher::setDefaults() {
  m_enteredDU = -1.0f;
  m_enteredQc = -1.0f;
  m_enteredDN = 0;
  m_wcCount = 0;
  m_kitchenCount = 0;
  m_enteredSpm = -1.0f;
  m_height = 0.0f;
  m_heightGiven = 0;
  m_setIndex = 0;
  if (getAnschlussCount() > 1) setSectionBreak(true);
}

void Verbraucher::setDefaultValues(const verbrData& preset) {
  m_defaultSpm = preset.spuelmenge;
  m_defaultDU = preset.du;
  m_defaultQc = preset.qc;
  m_defaultDN = preset.dn;
}

CString Verbraucher::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  name.Replace(L"\n", L" ");
  name.Remove(L'\r');
  return name;
}

// The entered DN wins over the one taken from the connected pipe by assignDimension; 0 or less
// counts as not entered.
CString Verbraucher::getInfoText() const {
  CString dn;
  dn.Format(TranslateModuleText(L"DN %d").GetString(), m_enteredDN > 0 ? m_enteredDN : m_shownDN);
  return getDisplayName() + L"\n" + dn;
}

// The suffix is added when the stored name has no dot at all, so a name that already carries an
// extension stays as it is. Without technical data the result is empty.
CString Verbraucher::TecFileName() const {
  CString name = m_tecData ? m_tecData->getFileName() : CString();
  if (!name.IsEmpty() && name.Find(L'.') < 0) name += L".tec";
  return name;
}

// Spreads one colon-separated row over the presets by position, so rows with different tags fill
// the same entries side by side. "#SPM" with "6:9" and "#BDN" with "80:100" give the presets 6 l
// with DN 80 and 9 l with DN 100. Other tags are ignored. An empty item ends the row, and a
// refused item ends it too, but the items before it stay in place.
void Verbraucher::takePresetList(const CString& tag, const CString& value) {
  const bool isDn = TecTagIs(tag, L"#BDN");
  const bool isSpm = TecTagIs(tag, L"#SPM");
  const bool isDu = TecTagIs(tag, L"#DUW");
  const bool isQc = TecTagIs(tag, L"#QCL");
  if (!isDn && !isSpm && !isDu && !isQc) return;
  int start = 0;
  // Without a further colon, stop is the text length and start moves one past it, which ends the
  // loop. After a trailing colon start equals the length, so one more empty item is seen and ends
  // the row.
  for (INT_PTR item = 0; item < kMaxPresets && start <= value.GetLength(); ++item) {
    int stop = value.Find(L':', start);
    if (stop < 0) stop = value.GetLength();
    CString trimmed = value.Mid(start, stop - start);
    start = stop + 1;
    trimmed.Trim();
    if (trimmed.IsEmpty()) break;
    // Limits of a sound value: DU and flush volume up to 100, a continuous flow up to 1000 l/s, a
    // whole DN up to 2000.
    const double limit = isDn ? 2000.0 : isQc ? 1000.0 : 100.0;
    double number = 0.0;
    // A fractional DN is refused rather than truncated. The 2000 limit also guarantees that the
    // later cast to int16_t fits.
    if (!vxNumber::Parse(trimmed.GetString(), number, vxNumber::Rule::Positive(limit)) ||
        (isDn && number != std::floor(number))) {
      CString line;
      line.Format(TranslateModuleText(L"Technische Daten \"%s\", Datensatz %s (%s), Element [%s]: das Feld %s hat "
                                      L"den Wert \"%s\"; erwartet wird eine Zahl über 0 bis %g.")
                      .GetString(),
                  TecFileName().GetString(), m_tecData ? m_tecData->getNumber().GetString() : L"",
                  m_tecData ? m_tecData->getBezeichnung().GetString() : L"", m_id.GetString(), tag.GetString(),
                  trimmed.GetString(), limit);
      // Refusals gather line by line, since several rows of one record can be faulty; setTecData
      // empties the text before it reads a new record.
      if (!m_tecRefusal.IsEmpty()) m_tecRefusal += L"\n";
      m_tecRefusal += line;
      break;
    }
    // Growing by one entry is enough: items are handled from 0 upwards without gaps, so item is at
    // most the current size.
    if (item >= m_presets.GetSize()) m_presets.Add(verbrData());
    verbrData& preset = m_presets[item];
    if (isDn)
      preset.dn = static_cast<int16_t>(number);
    else if (isSpm)
      preset.spuelmenge = static_cast<float>(number);
    else if (isDu)
      preset.du = static_cast<float>(number);
    else
      preset.qc = number;
  }
}

// Rebuilds everything derived from the technical data, in a fixed order: the rows of the record,
// then the standard's presets in their place, then normalizing, and last the choice of the
// default. Choosing before normalizing would copy values that normalizing clears. With a null
// pointer the presets stay empty and the default values keep their previous content.
bool Verbraucher::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  m_wcCount = 0;
  m_kitchenCount = 0;
  m_presets.RemoveAll();
  m_tecRefusal.Empty();
  if (tecData) {
    for (int i = 0; i < tecData->getRowCount(); ++i) {
      const vxTecRow* row = tecData->getRow(i);
      if (!row || row->getRawValue().IsEmpty()) continue;
      const CString& tag = row->getTag();
      const CString& value = row->getRawValue();
      if (TecTagIs(tag, L"#AWC")) {
        m_wcCount = static_cast<int16_t>(TecInt(value));
      } else if (TecTagIs(tag, L"#AKU")) {
        m_kitchenCount = static_cast<int16_t>(TecInt(value));
      } else if (TecTagIs(tag, L"#HOE")) {
        const C12056Config* config = GetAwConfig();
        const double height = TecReal(value, tag);
        // A height that is not finite, or one under drawing type 1, is stored as 0 with the flag
        // cleared, so m_heightGiven separates "no height" from a real height of 0.
        if ((config && config->drawingType == 1) || !std::isfinite(height)) {
          m_height = 0.0f;
          m_heightGiven = 0;
        } else {
          m_height = static_cast<float>(height);
          m_heightGiven = 1;
        }
      } else {
        takePresetList(tag, value);
      }
    }
    // Runs after the row loop because it replaces the presets gathered there when the standard's
    // file has a record of the same name. Otherwise the record's own presets remain.
    loadStandardPresets(tecData->getBezeichnung());
  }
  normalizePresets();
  const C12056Config* config = GetAwConfig();
  if (config) {
    chooseDefaultPreset(config->spuelmenge, config->vorgWcDu, config->vorgWcDn);
    // Values at or below the thresholds count as not configured and leave the entered value alone.
    // With DU 2.0, flush volume 0 and DN 100, the entered DU and DN are set and the entered flush
    // volume stays.
    if (config->vorgWcZuweisung != 0) {
      if (config->vorgWcDu > 0.001) m_enteredDU = static_cast<float>(config->vorgWcDu);
      if (config->spuelmenge > 0.001) m_enteredSpm = static_cast<float>(config->spuelmenge);
      if (config->vorgWcDn > 0) m_enteredDN = static_cast<int16_t>(config->vorgWcDn);
    }
  } else {
    chooseDefaultPreset(0.0, 0.0, 0);
  }
  return true;
}

// Finds the record by its description, ignoring case, and takes the first match. The existing
// presets are cleared after that match, so a false result leaves them unchanged. Without a
// configuration the key for procedure 0 is used.
bool Verbraucher::loadStandardPresets(const CString& name) {
  const C12056Config* config = GetAwConfig();
  vxNetTecManager* tec = GetTecManager();
  if (!tec || name.IsEmpty()) return false;
  if (!tec->isLoaded()) tec->loadFiles();
  vxNetTecFile* file = tec->findTecFile(GetAwNormKey(config ? config->verfahren : 0));
  if (!file) return false;
  const vxNetTecData* record = nullptr;
  for (int i = 0; i < file->getTecDataCount() && !record; ++i) {
    const vxNetTecData* candidate = file->getTecData(i);
    if (candidate && candidate->getBezeichnung().CompareNoCase(name) == 0) record = candidate;
  }
  if (!record) return false;
  m_presets.RemoveAll();
  for (int i = 0; i < record->getRowCount(); ++i)
    if (const vxTecRow* row = record->getRow(i); row && !row->getRawValue().IsEmpty())
      takePresetList(row->getTag(), row->getRawValue());
  return true;
}

// Leaves a preset either a discharge unit or a continuous flow, and no flush volume beside a
// continuous flow. The order of the two tests matters. With DU 2.0, flow 0.5 and 6 l, the flow
// goes first and the 6 l survive; reversed, the flow would clear the 6 l before being cleared
// itself.
void Verbraucher::normalizePresets() {
  for (INT_PTR i = 0; i < m_presets.GetSize(); ++i) {
    verbrData& p = m_presets[i];
    if (p.du > 1e-6 && p.qc > 1e-6) p.qc = 0.0;
    if (p.qc > 1e-6 && p.spuelmenge > 1e-6) p.spuelmenge = 0.0;
  }
}

// Takes the first preset that meets the given criteria; a criterion of 0 is skipped. Asked for 6
// l, DU 0 and DN 100, it passes over 6 l with DN 80 and takes 6 l with DN 100. If none fits, the
// first preset becomes the default, and an empty list changes nothing.
void Verbraucher::chooseDefaultPreset(double spuelmenge, double du, int32_t dn) {
  if (m_presets.IsEmpty()) return;
  for (INT_PTR i = 0; i < m_presets.GetSize(); ++i) {
    const verbrData& p = m_presets[i];
    if (spuelmenge > 0.001 && std::fabs(p.spuelmenge - spuelmenge) > 0.001) continue;
    if (du > 0.001 && std::fabs(p.du - du) > 0.001) continue;
    if (dn > 0 && p.dn != dn) continue;
    setDefaultValues(p);
    return;
  }
  setDefaultValues(m_presets[0]);
}

// Clears the entered values along with setting the defaults, because an entered value would
// otherwise stand in front of the new preset. The change lives in memory until the caller saves
// the component's data.
void Verbraucher::applyWcPreset(const verbrData& preset) {
  m_enteredSpm = -1.0f;
  m_enteredDU = -1.0f;
  m_enteredQc = -1.0f;
  m_enteredDN = 0;
  setDefaultValues(preset);
}

// The record has no field names, so readXData must read the same types in the same order. Flows
// and flush volumes go into the component record, the two DN values into the connection record. A
// changed order or width would make stored drawings unreadable.
bool Verbraucher::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeFloat(static_cast<float>(m_defaultDU));
    filer.writeFloat(static_cast<float>(m_defaultQc));
    // Placeholder between the continuous flow and the flush volume; readXData reads and discards
    // it, so dropping it would shift the fields that follow.
    filer.writeInt16(0);
    filer.writeFloat(static_cast<float>(m_defaultSpm));
    filer.writeFloat(m_enteredDU);
    filer.writeFloat(m_enteredQc);
    filer.writeFloat(m_enteredSpm);
  } else if (filer.filerType() == Vexaro::ftAnschluss) {
    filer.writeInt16(static_cast<int16_t>(m_defaultDN));
    filer.writeInt16(m_enteredDN);
  }
  return filer.status();
}

// Counterpart of writeBauteilXData. A failed read among the first four fields returns before a
// member is changed. A failure among the entered values comes after the defaults may have been
// taken, but leaves the entered values as they were.
bool Verbraucher::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    float du = 0.0f, qc = 0.0f, spm = 0.0f;
    int16_t reserved = 0;
    if (!filer.readFloat(du) || !filer.readFloat(qc) || !filer.readInt16(reserved) || !filer.readFloat(spm))
      return false;
    // Defaults only as a whole and only finite; a faulty value keeps the technical data's.
    if (std::isfinite(du) && std::isfinite(qc) && std::isfinite(spm) && du >= 0.0f && qc >= 0.0f && spm >= 0.0f) {
      m_defaultDU = du;
      m_defaultQc = qc;
      m_defaultSpm = spm;
    }
    // Read into a local array first, so the three members change together once the last read has
    // succeeded.
    float entered[3] = {-1.0f, -1.0f, -1.0f};
    for (float& value : entered)
      if (!filer.readFloat(value)) return false;
    m_enteredDU = EnteredOrUnset(entered[0]);
    m_enteredQc = EnteredOrUnset(entered[1]);
    m_enteredSpm = EnteredOrUnset(entered[2]);
  } else if (filer.filerType() == Vexaro::ftAnschluss) {
    int16_t defaultDn = 0, enteredDn = 0;
    if (!filer.readInt16(defaultDn) || !filer.readInt16(enteredDn)) return false;
    m_defaultDN = defaultDn;
    m_enteredDN = enteredDn;
  }
  return filer.status();
}

// Accepts just the two block sizes 20 and 80 and uses the first 20 bytes of either: DU at 0, flow
// at 4, DN at 8, WC count at 10, kitchen count at 12, flush volume at 16. Bytes 14 and 15 are
// skipped. The block carries no default values, so those stay.
bool Verbraucher::readLegacyXData() {
  const size_t size = getLegacySize();
  if (size != 20 && size != 80) return false;
  CArray<uint8_t, uint8_t> bytes;
  bytes.SetSize(static_cast<INT_PTR>(size));
  if (!readLegacyBlock(bytes.GetData(), size)) return false;
  const uint8_t* p = bytes.GetData();
  m_enteredDU = EnteredOrUnset(LegacyFloat(p));
  m_enteredQc = EnteredOrUnset(LegacyFloat(p + 4));
  m_enteredDN = LegacyInt16(p + 8);
  m_wcCount = LegacyInt16(p + 10);
  m_kitchenCount = LegacyInt16(p + 12);
  m_enteredSpm = EnteredOrUnset(LegacyFloat(p + 16));
  return true;
}

// The flag is set before the early return, so a missing attribute also counts as read and
// addPartialFlux does not ask again. In that case m_attributeQc stays -1 and no refusal is
// recorded.
void Verbraucher::takeFlowAttribute() {
  m_flowAttributeRead = true;
  m_attributeQc = -1.0;
  m_attributeRefusal.Empty();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (m_id.IsEmpty() || !cad || !cad->getAttributeText(m_id, L"VX_WW_FLOWRATE_CONTINUOUS", text)) return;
  CString trimmed = text;
  trimmed.Trim();
  const std::string narrow = trimmed.ToUtf8();
  double value = 0.0;
  const char* end = narrow.data() + narrow.size();
  const auto [at, error] = std::from_chars(narrow.data(), end, value);
  // A continuous flow of more than 1000 l/s is no fixture's (as the technical data's limit).
  if (!narrow.empty() && error == std::errc() && at == end && std::isfinite(value) && value >= 0.0 && value <= 1000.0) {
    m_attributeQc = value;
    return;
  }
  m_attributeRefusal.Format(TranslateModuleText(L"Das Attribut VX_WW_FLOWRATE_CONTINUOUS des "
                                                L"Entwässerungsgegenstands %s [%s] hat den Wert \"%s\": erwartet wird "
                                                L"eine Zahl mit Dezimalpunkt von 0 bis 1000 l/s.")
                                .GetString(),
                            getDisplayName().GetString(), m_id.GetString(), text.GetString());
}

// Reads the attribute afresh on each call, so an edit in the drawing between two calculations is
// noticed, and then copies the effective values into the calculation record.
void Verbraucher::prepareCalculation() {
  takeFlowAttribute();
  CTsDaten& d = m_tsDaten;
  d.du = static_cast<float>(getDischargeUnit());
  d.qc = static_cast<float>(getContinuousFlow());
  d.flushVolume = static_cast<float>(getFlushVolume());
  d.minDn = static_cast<int16_t>(getNennweite());
  d.wcs = m_wcCount;
  d.kitchenSinks = m_kitchenCount;
}

// The discharge point has no dimension of its own to offer; it passes the question to the nearest
// pipe or fitting of its section. The comparison with this keeps it from asking itself without
// end. A null neighbour is replaced by this component.
SDim* Verbraucher::getConnectionDimension(vxNetBauteil* neighbour) {
  vxNetTeilstrecke* section = getTeilstrecke();
  vxNetBauteil* pipe = FindNearestRohrOrFormteil(section, this);
  if (!pipe || pipe == this) return nullptr;
  return pipe->getConnectionDimension(neighbour ? neighbour : this);
}

// Asks the directly connected pipe or fitting first and searches the section when that gives
// nothing. The result is either the DN or one of the kDim codes, and in the failure cases m_dim
// and m_shownDN keep their earlier values.
int16_t Verbraucher::assignDimension() {
  vxNetBauteil* first = nullptr;
  if (!getConnectedBauteil(0, first) || !first) return kDimNothingConnected;
  const SDim* dim = nullptr;
  if (first->isRohr() || first->isFormteil()) dim = first->getConnectionDimension(nullptr);
  if (!dim) dim = getConnectionDimension(nullptr);
  if (!dim) return kDimNoPipe;
  m_dim = *dim;
  m_shownDN = static_cast<int16_t>(m_dim.DN);
  return m_shownDN;
}

bool Verbraucher::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  if (!m_tecData) return false;
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

// With a DN assigned, that one is the text. Otherwise the connections are listed in order, for
// example "DN 50/DN 100", and the last one, here 100, is returned. No usable connection gives an
// empty text and 0.
int32_t Verbraucher::getDimensionText(CString& text) const {
  const CString format = TranslateModuleText(L"DN %d");
  if (m_shownDN > 0) {
    text.Format(format.GetString(), m_shownDN);
    return m_shownDN;
  }
  text.Empty();
  int32_t last = 0;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (!getConnectedBauteil(i, other) || !other || other->getMedium() == 4) continue;
    const SDim* dim = other->getConnectionDimension(const_cast<Verbraucher*>(this));
    if (!dim || dim->DN <= 0) continue;
    CString part;
    part.Format(format.GetString(), dim->DN);
    if (!text.IsEmpty()) text += L"/";
    text += part;
    last = dim->DN;
  }
  return last;
}

// Books the discharge unit and the continuous flow as separate entries and returns how many were
// booked, 0 to 2. Values up to 0.0001 are left out. When both are booked, last ends at the
// continuous flow's entry, so this call sets the count on one entry at most.
int Verbraucher::addPartialFlux(FluxContainer& flux, int32_t buildType) {
  if (!m_flowAttributeRead) takeFlowAttribute();
  int added = 0;
  PartialFlux* last = nullptr;
  const double du = getDischargeUnit();
  if (std::isfinite(du) && du > 0.0001 && (last = flux.addFlux(buildType, AW_FLUX_SCHMUTZWASSER | AW_FLUX_DU, du, du)))
    ++added;
  const double qc = getContinuousFlow();
  if (std::isfinite(qc) && qc > 0.0001) {
    if (PartialFlux* entry = flux.addFlux(buildType, AW_FLUX_SCHMUTZWASSER | AW_FLUX_DAUERABFLUSS, qc, qc)) {
      last = entry;
      ++added;
    }
  }
  // A new entry counts this discharge point; an entry it joined has counted it already.
  if (last && last->count == 0) last->count = 1;
  return added;
}

// Each attribute replaces the value in force: an entered DU of 2.0 is overwritten as entered,
// while an unset one (-1) sends the new number to the default. Zero is treated as no value, so an
// attribute can't reset a field to 0. The result tells whether at least one value was taken.
bool Verbraucher::readParameterValues() {
  bool taken = false;
  int dn = 0;
  if (ReadElementAttributeInt(m_id, L"VX_WW_ELEMENT_DN", dn) && dn != 0 && dn >= INT16_MIN && dn <= INT16_MAX) {
    if (m_enteredDN >= 1)
      m_enteredDN = static_cast<int16_t>(dn);
    else
      m_defaultDN = dn;
    taken = true;
  }
  // An entered value when one is entered, else the default.
  const auto take = [&](const wchar_t* key, int unit, float& entered, double& fallback) {
    double value = 0.0;
    // The negated comparison also catches NaN, which fails every comparison.
    if (!ReadElementAttributeDouble(m_id, key, unit, value) || !(std::fabs(value) > 1e-10) || !std::isfinite(value))
      return;
    if (entered >= 0.0f)
      entered = static_cast<float>(value);
    else
      fallback = value;
    taken = true;
  };
  take(L"VX_WW_DISCHARGE_UNIT", 15003, m_enteredDU, m_defaultDU);
  take(L"VX_WW_FLOWRATE_CONTINUOUS", 15003, m_enteredQc, m_defaultQc);
  take(L"VX_WW_CISTERN_VOLUME", 3003, m_enteredSpm, m_defaultSpm);
  return taken;
}

// Each quantity answers to its long attribute name and to a short key. The unit codes match those
// in readParameterValues, so a value written out and read back keeps its unit.
bool Verbraucher::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_WW_ELEMENT_DN" || key == L"DN" || key == L"DIM") {
    attribute.setInt(getNennweite());
  } else if (key == L"VX_WW_CISTERN_VOLUME" || key == L"SPM") {
    attribute.setDouble(getFlushVolume(), 3003, 1);
  } else if (key == L"VX_WW_DISCHARGE_UNIT" || key == L"DU") {
    attribute.setDouble(getDischargeUnit(), 15003, 2);
  } else if (key == L"VX_WW_FLOWRATE_CONTINUOUS" || key == L"QC") {
    attribute.setDouble(getContinuousFlow(), 15003, 1);
  } else if (key == L"VX_WW_FLOWPATH_NUMBER" || key == L"FL") {
    const vxNetTeilstrecke* section = getTeilstrecke();
    const vxNetFliessweg* path = section ? section->getFliessweg() : nullptr;
    // The number appears at the component where the flow path starts; elsewhere on the path the
    // label gets 0.
    attribute.setInt(path && path->getStartBauteil() == this ? path->getNumber() : 0);
  } else {
    return vxNetBauteil::fillLabelAttribute(attribute);
  }
  return true;
}

// One list shared by every discharge point, filled on the first call. Its attribute names must be
// ones that fillLabelAttribute answers, or the label falls through to the base class.
CLabelInfoArmaturList& Verbraucher::getLabelInfo() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0)
    AddAwLabelTable(list, L"@Label-Element@Entnahmestelle, Ablauf", AW_VERBRAUCHER,
                    {{L"@Label@Nennweite", L"VX_WW_ELEMENT_DN", 1},
                     {L"@Label@Anschlusswert", L"VX_WW_DISCHARGE_UNIT", 1},
                     {L"@Label@Dauerabfluss", L"VX_WW_FLOWRATE_CONTINUOUS", 0},
                     {L"@Label@Spülmenge", L"VX_WW_CISTERN_VOLUME", 0},
                     {L"@Label@Fließweg-Nummer", L"VX_WW_FLOWPATH_NUMBER", 0}});
  return list;
}
