// The heating pipe: records, pipe system, dimension steps, lengths, heights and insulation.
#include "netmodel/HzRohr.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <vector>

#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/IsoCatalog.h>
#include <netframework/MatHelpers.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/CHzRodevuze.h"

// The length mode is stored in the pipe's record of a drawing: its number stays.
static_assert(HzRohr::kModeFixed == 2, "the stored fixed-length mode");

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Falls back to a function-local default configuration when the module has none, so callers can
// use the reference without a null test. It is const because the fallback object is shared by
// every caller.
const CHzKonfiguration& Settings() {
  static const CHzKonfiguration defaults;
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? *c : defaults;
}

// A finite element parameter whose magnitude exceeds 1e-10.
bool Usable(double value) { return std::isfinite(value) && std::fabs(value) > 1e-10; }

// A table mode of 0, or no tables at all, becomes mode 1, so Dimensioniere is never called with
// mode 0.
int DimensioningMode() {
  const DimTabBufferClass* tables = GetHzPipeTables();
  return tables && tables->GetMode() != 0 ? tables->GetMode() : 1;
}

// Copies what the record holds of [offset, offset + length) into the zeroed buffer.
void CopyPart(const unsigned char* bytes, size_t size, size_t offset, size_t length, unsigned char* out) {
  // size - offset is unsigned: with offset 26 and size 20 it would wrap to a huge count, so the
  // guard must come before the subtraction. Bytes the record lacks stay zero in the caller's
  // buffer.
  if (offset >= size) return;
  std::memcpy(out, bytes + offset, std::min(length, size - offset));
}

// The comparison is exact and the first entry with this text wins, even if later ones carry the
// same text. Null slots in the manager are skipped.
const LeitungsMaterialEintrag* FindEntryByIsoText(const CString& name) {
  const MaterialEintragsManager& m = GetMaterialEintragsManager();
  for (int i = 0; i < m.GetSize(); ++i)
    if (m.GetAt(i) && m.GetAt(i)->m_iso.m_text1 == name) return m.GetAt(i);
  return nullptr;
}

}  // namespace

// Works in two passes over the same list: the stored size first, then the bytes into a buffer of
// that size. An absent CAD connection, absent data or size 0 returns false. After a failed second
// pass the buffer has already been resized, so callers must go by the result.
bool ReadHzLegacyBytes(const CString& id, std::vector<unsigned char>& bytes) {
  CADWrapper* cad = CadInterface::Get();
  vxResbufList list;
  if (!cad || !cad->getXData(id, list, L"Vexaro")) return false;
  const size_t size = GetXDataBinarySize(list, L"Vexaro");
  if (size == 0) return false;
  bytes.assign(size, 0);
  return ReadXDataBinary(list, bytes.size(), bytes.data(), L"Vexaro", true);
}

int GetHzHeightAxisMode() { return Settings().drawingType; }
// Without a configuration the new mode is dropped. It does not go into the defaults that
// Settings() hands out, so GetHzHeightAxisMode keeps reporting the default.
void SetHzHeightAxisMode(int mode) {
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->drawingType = mode;
}

// Reads a fixed layout: length at byte 0, height difference at 4, insulation code at 12, height
// mode at 14, length mode at 16 and, in records of 70 or 26 bytes, an eight-byte name at 18. Bytes
// 8 to 11 are skipped. A record that is too short gives zeros for the fields it lacks. The fields
// are copied with memcpy, which needs no alignment in the byte buffer.
HzRohrLegacyValues ParseHzRohrLegacyRecord(const unsigned char* bytes, size_t size) {
  HzRohrLegacyValues v;
  const bool withName = size == 70 || size == 26;
  unsigned char b[26] = {};
  CopyPart(bytes, size, 0, withName ? 26 : 18, b);
  std::memcpy(&v.fixedLength, b, 4);
  std::memcpy(&v.fixedHeightDifference, b + 4, 4);
  std::memcpy(&v.daemmungCode, b + 12, 2);
  std::memcpy(&v.heightDifferenceMode, b + 14, 2);
  std::memcpy(&v.lengthMode, b + 16, 2);
  if (withName) std::memcpy(v.daemmungName, b + 18, 8);
  return v;
}

// The result block begins where the head ends: at byte 26 in a 70-byte record with a name, at 18
// in one of 58 or 50 bytes. The offsets inside the block are the same for these sizes, but the
// shorter blocks stop earlier. A 58-byte record fills b up to byte 39, so shorts[1] and shorts[2]
// stay 0; a 50-byte record ends at 31, so shorts[0] stays 0 too.
void ParseHzRohrLegacyResults(const unsigned char* bytes, size_t size, HzSectionValues& values) {
  unsigned char b[44] = {};
  if (size == 70)
    CopyPart(bytes, size, 26, 44, b);
  else if (size == 58)
    CopyPart(bytes, size, 18, 40, b);
  else
    CopyPart(bytes, size, 18, 32, b);
  for (int i = 0; i < 6; ++i) std::memcpy(&values.values[i], b + 4 * i, 4);
  std::memcpy(&values.values[6], b + 28, 4);
  std::memcpy(&values.shorts[0], b + 32, 2);
  std::memcpy(&values.shorts[1], b + 40, 2);
  std::memcpy(&values.shorts[2], b + 42, 2);
}

// Rounds to the nearest whole bar: 13 m in 5 m bars is 2.6 and gives 3, 12 m is 2.4 and gives 2. A
// pipe shorter than one bar gives 0, although 4 m would round to 1. The negated comparison also
// rejects a NaN bar length.
int CountHzCouplingBars(double length, double barLength) {
  if (!(barLength > 0.0) || !std::isfinite(length) || length < barLength) return 0;
  return static_cast<int>(std::lround(length / barLength));
}

// Thickness 30 with a conductivity of 0.035 gives ISO#USR00300035. Rounding matters because a
// stored 0.035 may lie slightly below that value, and plain truncation would then write 0034.
// Conductivities that agree to three decimals share a key.
CString MakeHzNeutralIsoKey(int thickness, double lambda) {
  CString key;
  key.Format(L"ISO#USR%04d%04d", thickness, static_cast<int>(std::lround(lambda * 1000.0)));
  return key;
}

HzRohr::HzRohr(const CString& id) : HzBauteilFrame(id, HZ_ROHR) { setDefaults(); }

// Returns null when no memory can be had for the object, so the caller has to test the result.
vxNetBauteil* HzRohr::create(const CString& id) { return new (std::nothrow) HzRohr(id); }

// Both indices use -1 for "none", because 0 is a valid pipe system index. The modes start as
// drawn, which makes the zeroed fixed values irrelevant until a setter or a reader changes the
// mode.
void HzRohr::setDefaults() {
  fixedLength = fixedHeightDifference = 0.0f;
  legacyDaemmungCode = 0;
  m_heightDifferenceMode = m_lengthMode = kModeDrawn;
  daemmungName.Empty();
  m_dimension.reset();
  materialEintragId = -1;
  rohrsystemIndex = -1;
}

// The order and width of these writes are the stored format and must match readXData field by
// field. The pipe's own values and its material references go into separate records, told apart by
// the filer type.
bool HzRohr::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    filer.writeDouble(fixedLength);
    filer.writeDouble(fixedHeightDifference);
    filer.writeInt16(legacyDaemmungCode);
    filer.writeInt16(m_heightDifferenceMode);
    filer.writeInt16(m_lengthMode);
    // The empty string keeps the place of the former insulation name, which readXData still
    // expects. The choice itself is now held by materialEintragId in the material record.
    filer.writeString(CString());
  } else if (filer.filerType() == Vexaro::ftMaterial) {
    filer.writeInt32(materialEintragId);
    filer.writeInt32(rohrsystemIndex);
  }
  return filer.status();
}

// The insulation name arrives with the component record but is resolved with the material record.
// Resolving it earlier would be undone, since reading materialEintragId overwrites the result. The
// component record therefore has to be read first. A failed read may leave some members already
// replaced.
bool HzRohr::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  if (filer.filerType() == Vexaro::ftBauteil) {
    double length = 0.0, height = 0.0;
    CString name;
    if (!filer.readDouble(length) || !filer.readDouble(height) || !filer.readInt16(legacyDaemmungCode) ||
        !filer.readInt16(m_heightDifferenceMode) || !filer.readInt16(m_lengthMode) || !filer.readString(name))
      return false;
    fixedLength = std::isfinite(length) ? static_cast<float>(length) : 0.0f;
    fixedHeightDifference = std::isfinite(height) ? static_cast<float>(height) : 0.0f;
    // Eight characters is the width of the name field in the legacy record.
    daemmungName = name.Left(8);
    return true;
  }
  if (filer.filerType() == Vexaro::ftMaterial) {
    if (!filer.readInt32(materialEintragId) || !filer.readInt32(rohrsystemIndex)) return false;
    resolveLegacyDaemmung();
    // Passing null still runs updateRohrsystem, which turns the index just read into a pipe system
    // and refreshes the dimension record.
    setTecData(nullptr);
  }
  return true;
}

// A name that matches no entry clears the choice to -1, while an empty name leaves
// materialEintragId alone. Emptying the name afterwards makes a second call do nothing, so it
// cannot override a choice made later.
void HzRohr::resolveLegacyDaemmung() {
  if (daemmungName.IsEmpty()) return;
  const LeitungsMaterialEintrag* entry = FindEntryByIsoText(daemmungName);
  materialEintragId = entry ? entry->m_id : -1;
  daemmungName.Empty();
}

// The old code is either one of three negative numbers for fixed insulation texts or, when
// positive, a thickness. Code 0 and negative codes below -3 leave the choice unchanged. The texts
// are compared in translated form, so a match depends on the current module language.
void HzRohr::convertLegacyDaemmungCode() {
  if (legacyDaemmungCode == 0) return;
  const wchar_t* key = legacyDaemmungCode == -3   ? L"AN50"
                       : legacyDaemmungCode == -2 ? L"KS50"
                       : legacyDaemmungCode == -1 ? L"Z100"
                       : legacyDaemmungCode > 0   ? L"frei"
                                                  : nullptr;
  if (!key) return;
  const CString name = TranslateModuleText(key);
  const LeitungsMaterialEintrag* found = FindEntryByIsoText(name);
  if (found && found->m_iso.m_thickness == legacyDaemmungCode) {
    materialEintragId = found->m_id;
    return;
  }
  MaterialEintragsManager& m = GetMaterialEintragsManager();
  LeitungsMaterialEintrag entry;
  entry.m_id = m.nextFreeId();
  entry.m_name = name;
  entry.m_iso.m_text1 = name;
  if (legacyDaemmungCode > 0) {
    // The running number sets apart the names of entries that share the same insulation text: with
    // three entries present the new one ends in " (4)". The text in m_iso stays without a number,
    // because FindEntryByIsoText compares that one.
    entry.m_name.AppendFormat(L" (%d)", m.GetSize() + 1);
    entry.m_iso.m_thickness = legacyDaemmungCode;
    // This marks the thickness as given directly, so choiceValues takes it from the entry and does
    // not search the catalogue.
    entry.m_iso.m_ignoreSeries = 1;
  }
  m.insertEntry(entry, m.GetSize());
  materialEintragId = entry.m_id;
}

// Fills the same members as the two records of readXData, but from the single binary record.
// Records of 70 or 26 bytes name their insulation, others give only a code, so just one of the two
// conversions runs.
bool HzRohr::readLegacyXData() {
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  const HzRohrLegacyValues v = ParseHzRohrLegacyRecord(bytes.data(), bytes.size());
  fixedLength = std::isfinite(v.fixedLength) ? v.fixedLength : 0.0f;
  fixedHeightDifference = std::isfinite(v.fixedHeightDifference) ? v.fixedHeightDifference : 0.0f;
  legacyDaemmungCode = v.daemmungCode;
  m_heightDifferenceMode = v.heightDifferenceMode;
  m_lengthMode = v.lengthMode;
  if (bytes.size() == 70 || bytes.size() == 26) {
    daemmungName = CString(v.daemmungName);
    resolveLegacyDaemmung();
  } else {
    convertLegacyDaemmungCode();
  }
  // The data set name may hold a pipe system index written as text. It counts as one only if the
  // whole string is a number from 0 to INT32_MAX: "12" becomes index 12 and the name is emptied,
  // while "12a" stays a name.
  const std::string number = CStringA(m_dataSetName).GetString();
  char* end = nullptr;
  const long index = number.empty() ? -1 : std::strtol(number.c_str(), &end, 10);
  if (!number.empty() && end && *end == '\0' && index >= 0 && index <= INT32_MAX) {
    rohrsystemIndex = static_cast<int32_t>(index);
    m_dataSetName.Empty();
  }
  // The lookup runs at once only when an index is known. Otherwise the pipe system is left to a
  // later setTecData or setTeilstrecke.
  if (rohrsystemIndex >= 0) setTecData(nullptr);
  return true;
}

// Hands the stored results to the caller and leaves the pipe's own record alone. If there are no
// bytes, values is not touched.
bool HzRohr::readLegacyResults(HzSectionValues& values) const {
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  ParseHzRohrLegacyResults(bytes.data(), bytes.size(), values);
  return true;
}

// Returns true if at least one of the two attributes was taken over. The modes are not changed
// here: getLength and getHeightDifference use these values only while the matching mode is
// kModeFixed. A missing, non-finite or practically zero attribute keeps the earlier value.
bool HzRohr::readParameterValues() {
  bool stored = false;
  double value = 0.0;
  if (ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_LEG_LENGTH"), 1001, value) && Usable(value)) {
    fixedLength = static_cast<float>(value);
    stored = true;
  }
  value = 0.0;
  if (ReadElementAttributeDouble(getId(), MakeNetKindKey(L"VX_HT_LEG_HEIGHT"), 1001, value) && Usable(value)) {
    fixedHeightDifference = static_cast<float>(value);
    stored = true;
  }
  return stored;
}

CString HzRohr::getRohrsystemName() const { return m_rohrsystem ? m_rohrsystem->m_sName : CString(); }

// Translates a copy, so the name stored in the pipe system, which other lookups depend on, stays
// as it is.
CString HzRohr::getTranslatedRohrsystemName() const {
  CString name = getRohrsystemName();
  if (DimTabBufferClass* tables = GetHzPipeTables()) tables->TranslateName(name);
  return name;
}

// The pipe's own name comes first, then the catalogue text in the print language, then the
// untranslated system name. The text table is named after the part before the first dot: system
// "ABC.Rohr" with print language "DE" is looked up in "ABC.Texte.DE".
CString HzRohr::getDisplayName() const {
  if (!m_name.IsEmpty()) return m_name;
  const CString system = getRohrsystemName();
  if (system.IsEmpty()) return CString();
  const int dot = system.Find(L'.');
  const CString tableName =
      (dot >= 0 ? system.Left(dot) : system) + L".Texte." + CTranslationManager::GetInstance().GetActualPrintLanguage();
  MATHANDLE table = 0;
  CString text;
  // m_rohrsystem needs no null test here, because getRohrsystemName returns a non-empty name only
  // when it is set.
  if (m_rohrsystem->m_hNode && matdbFindNode(0, tableName, table) == MATDB_OK &&
      matdbReadCellText(text, table, m_rohrsystem->m_hNode, 0, 0) == MATDB_OK && !text.IsEmpty())
    return text;
  return system;
}

CString HzRohr::getDataSetName() const {
  if (m_rohrsystem && !m_rohrsystem->m_sKatalog.IsEmpty()) return m_rohrsystem->m_sKatalog;
  return vxNetBauteil::getDataSetName();
}

// For a bent pipe this is the middle of its longest segment, which lies on the pipe, as an average
// of all points might not. The points (0,0,0), (10,0,0), (10,30,0) give (10,15,0). Of equally long
// segments the first wins.
vxBasePoint3d HzRohr::getMidPoint() const {
  if (m_isStraight) return vxNetBauteil::getMidPoint();
  vxBasePoint3dArray points;
  getPolylinePoints(points);
  if (points.GetSize() == 0) return vxBasePoint3d{0.0, 0.0, 0.0};
  if (points.GetSize() == 1) return points[0];
  INT_PTR longest = 0;
  // Starting below zero lets even a segment of length 0 be chosen. Squared lengths are enough for
  // the comparison and save the root.
  double best = -1.0;
  for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) {
    const double dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y,
                 dz = points[i + 1].z - points[i].z;
    const double d = dx * dx + dy * dy + dz * dz;
    if (d > best) {
      best = d;
      longest = i;
    }
  }
  const vxBasePoint3d& a = points[longest];
  const vxBasePoint3d& b = points[longest + 1];
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// The array is emptied before anything can fail, so the caller never sees points left from an
// earlier call.
int HzRohr::getPolylinePoints(vxBasePoint3dArray& points) const {
  points.RemoveAll();
  CADWrapper* cad = CadInterface::Get();
  if (!cad || getId().IsEmpty()) return 0;
  return cad->getObjectPoints(getId(), points);
}

// The base class must store the data first. The pipe system is then looked up again, which also
// rewrites the size and roughness in the pressure loss record.
bool HzRohr::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  updateRohrsystem();
  return true;
}

// A virtual child may have been created before its source could supply a pipe system, so the
// lookup is made up for when it joins a section. A system already set is kept.
void HzRohr::setTeilstrecke(vxNetTeilstrecke* section) {
  vxNetBauteil::setTeilstrecke(section);
  if (!m_rohrsystem && section && dynamic_cast<const HzRohr*>(getCopySource())) updateRohrsystem();
}

// Tries the sources by priority: the drawn pipe's system, the stored manufacturer index, the table
// of the material entry, then the configured default. A step that finds nothing falls through to
// the next. m_isStraight chooses between rigid and flexible tables throughout, so the same index
// can lead to a different table for a bent pipe.
DimTabClass* HzRohr::findRohrsystem() const {
  // A virtual child carries the pipe system of the drawn pipe it stands for.
  if (const auto* drawn = dynamic_cast<const HzRohr*>(getCopySource()); drawn && drawn->m_rohrsystem)
    return drawn->m_rohrsystem;
  DimTabBufferClass* tables = GetHzPipeTables();
  if (rohrsystemIndex >= 0 && tables) {
    const CString name = GetHzManufacturerSystems().GetAt(rohrsystemIndex);
    if (!name.IsEmpty())
      if (DimTabClass* table = tables->GetTab(m_isStraight, name)) return table;
  }
  // This step does not use the table buffer, so it comes before the test that gives up without
  // one.
  if (DimTabClass* table = GetMaterialEintragsManager().getPipeTable(materialEintragId, m_isStraight)) return table;
  if (!tables) return nullptr;
  const CString name = m_isStraight ? Settings().defaultRigidPipeSystem : Settings().defaultFlexiblePipeSystem;
  return name.IsEmpty() ? nullptr : tables->GetTab(m_isStraight, name);
}

void HzRohr::updateRohrsystem() { useRohrsystem(findRohrsystem()); }

// Keeps pipe system, roughness and catalogue system in step, so m_rohrsystem should be changed
// through here. Without a table the index, name and data set name are dropped too, and the next
// lookup no longer tries the old index.
void HzRohr::useRohrsystem(DimTabClass* table) {
  m_rohrsystem = table;
  if (table) {
    rauheit = table->m_fRauhigkeit;
    setRohrSystem(table->m_hNode ? GetRodeVuzeSystem(table->m_hNode, L"Heizung") : nullptr);
  } else {
    rauheit = 0.0f;
    m_name.Empty();
    rohrsystemIndex = -1;
    m_dataSetName.Empty();
    setRohrSystem(nullptr);
  }
  // Has to come last: it copies rauheit into the loss record and may fit the size within the pipe
  // system just set.
  assignDimension();
}

// A negative result means that no size was fitted. The given width is then set to the DN that
// m_dimension holds, so that the two agree.
int16_t HzRohr::fitDimension() {
  if (m_rohrsystem) {
    const int result = m_rohrsystem->Dimensioniere(DimensioningMode(), &m_dimension, getGivenNennweite(), 1);
    if (result >= 0) return static_cast<int16_t>(result);
    // The given width is unsigned, so a DN of -1 would turn into 65535 without the lower limit.
    // The resulting 0 means that no width is given.
    setGivenNennweite(static_cast<uint16_t>(std::max(0, m_dimension.DN)));
    return static_cast<int16_t>(result);
  }
  setGivenNennweite(static_cast<uint16_t>(std::max(0, m_dimension.DN)));
  return -1;
}

// Returns -5 when a width is given, since that fixes the size, and -4 without a pipe system. From
// DN 50 it passes 51 with step 1, where decreaseDimension passes 49 with step -1. Both change only
// m_dimension; the loss record follows with the next assignDimension.
int16_t HzRohr::increaseDimension() {
  if (getGivenNennweite() != 0) return -5;
  if (!m_rohrsystem) return -4;
  return static_cast<int16_t>(m_rohrsystem->Dimensioniere(DimensioningMode(), &m_dimension, m_dimension.DN + 1, 1));
}

int16_t HzRohr::decreaseDimension() {
  if (getGivenNennweite() != 0) return -5;
  if (!m_rohrsystem) return -4;
  return static_cast<int16_t>(m_rohrsystem->Dimensioniere(DimensioningMode(), &m_dimension, m_dimension.DN - 1, -1));
}

// Carries the chosen size into the pressure loss record, from which the calculation and queryValue
// take it. The size is fitted again only when a width is given; otherwise m_dimension is used as
// it stands.
int16_t HzRohr::assignDimension() {
  if (getGivenNennweite() != 0) fitDimension();
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.DN = static_cast<int16_t>(m_dimension.DN);
  r.connectionDN = static_cast<int16_t>(m_dimension.armatur);
  // The record keeps the bore in mm, as the section's flow calculation reads it.
  r.innerDiameter = static_cast<float>(m_dimension.di);
  // The area is wanted in square metres although the record keeps the bore in mm: 100 mm becomes
  // 0.1 m and then about 0.00785 m².
  const double d = m_dimension.di * 0.001;
  r.crossSection = static_cast<float>(d * d * kPi * 0.25);
  r.roughness = rauheit;
  return static_cast<int16_t>(m_dimension.DN);
}

// The blank is added only between two non-empty parts, so a missing short name or size name leaves
// no stray space.
int32_t HzRohr::getDimensionText(CString& text) const {
  const CString prefix = m_rohrsystem ? m_rohrsystem->m_sKurzbez : CString();
  text = prefix;
  if (!prefix.IsEmpty() && !m_dimension.name.IsEmpty()) text += L" ";
  text += m_dimension.name;
  return m_dimension.DN;
}

int32_t HzRohr::getDimensionName(CString& text) const {
  text = m_dimension.name;
  if (text.IsEmpty()) text.Format(TranslateModuleText(L"DN %d"), m_dimension.DN);
  return m_dimension.DN;
}

// Keys handled here return 1 for an answer written to the buffer and 0 for a missing buffer,
// except key 55, whose return value is itself the answer. Unknown keys go to the base class.
int HzRohr::queryValue(int key, void* buffer, int flag) {
  switch (key) {
    case 36: {
      if (!buffer) return 0;
      CString& text = *static_cast<CString*>(buffer);
      // Read from the loss record and not from m_dimension, so the text shows the size that
      // assignDimension last carried over.
      const int dn = getOwnDruckverlustDaten().DN;
      if (m_rohrsystem && !m_rohrsystem->m_sKurzbez.IsEmpty())
        text.Format(L"%s DN %d", m_rohrsystem->m_sKurzbez.GetString(), dn);
      else
        text.Format(L"DN %d", dn);
      return 1;
    }
    case 55: return m_rohrsystem ? m_rohrsystem->hasSchutzrohr() : 0;
    case 130:
      if (!buffer) return 0;
      *static_cast<MATHANDLE*>(buffer) = m_dimension.hKey;
      return 1;
    default: return vxNetBauteil::queryValue(key, buffer, flag);
  }
}

// True for a copied pipe whose first connection leads to a flat station or whose second leads to a
// HZ_STRANGEINGANG. Such a pipe counts with length, height and friction 0. The connection order
// matters: the same neighbours at the opposite ends do not qualify.
bool HzRohr::isLinkedVirtualChild() const {
  if (!hasCopySource()) return false;
  const vxNetAnschluss* first = getAnschlussAt(0);
  const vxNetAnschluss* second = getAnschlussAt(1);
  return (first && first->connected && first->connected->getTypeCode() == HZ_FLATSTATION) ||
         (second && second->connected && second->connected->getTypeCode() == HZ_STRANGEINGANG);
}

// The linked child is tested before the mode, so even a fixed length does not count for it. Any
// mode other than kModeFixed, including an unknown number read from a record, is treated as drawn.
double HzRohr::getLength() const {
  if (isLinkedVirtualChild()) return 0.0;
  if (m_lengthMode == kModeFixed) return fixedLength;
  return const_cast<HzRohr*>(this)->calculateDrawnLength();
}

// A bent pipe is measured along its polyline, a straight one as the distance in space between its
// two connections. A straight pipe lacking a connection has length 0.
double HzRohr::calculateDrawnLength() {
  CADWrapper* cad = CadInterface::Get();
  double length = 0.0;
  if (!m_isStraight) {
    vxBasePoint3dArray points;
    getPolylinePoints(points);
    length = GetPolylineLength(points);
  } else {
    const vxNetAnschluss* a = getAnschlussAt(0);
    const vxNetAnschluss* b = getAnschlussAt(1);
    if (!a || !b) return 0.0;
    const double dx = b->position.x - a->position.x, dy = b->position.y - a->position.y,
                 dz = b->position.z - a->position.z;
    length = std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // A factor that is switched off or not finite is replaced by 1.0, so it cannot spoil the length.
  const bool factor = Settings().useLengthFactor != 0 && std::isfinite(Settings().lengthFactor);
  return DrawnLength(length, {cad ? cad->getDrawingUnit(false) : 1.0, factor ? Settings().lengthFactor : 1.0});
}

// Zero, negative and non-finite lengths switch back to the drawn length. The old fixedLength is
// kept but no longer used.
void HzRohr::setFixedLength(double length) {
  if (length > 0.0 && std::isfinite(length)) {
    fixedLength = static_cast<float>(length);
    m_lengthMode = kModeFixed;
  } else {
    m_lengthMode = kModeDrawn;
  }
  // Must follow the change of mode, because getLength reads it to choose between the fixed and the
  // drawn value.
  getOwnDruckverlustDaten().length = static_cast<float>(getLength());
}

double HzRohr::getHeightDifference() const {
  if (m_heightDifferenceMode == kModeFixed) return fixedHeightDifference;
  return const_cast<HzRohr*>(this)->calculateHeightDifference();
}

// The difference is end minus start in flow direction, so it is positive when the pipe rises along
// the flow.
double HzRohr::calculateHeightDifference() {
  const vxNetAnschluss* a = getAnschlussAt(0);
  const vxNetAnschluss* b = getAnschlussAt(1);
  if (!a || !b) return 0.0;
  // The flow leaving at the first connection turns the pipe round.
  if (a->flowDirection == 1) std::swap(a, b);
  // In modes 1, 3 and 4 the height is drawn along y, in all others it is the z coordinate.
  const int mode = GetHzHeightAxisMode();
  const bool yAxis = mode == 1 || mode == 3 || mode == 4;
  double difference = yAxis ? b->position.y - a->position.y : b->position.z - a->position.z;
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  // With a drawing unit of 1, a difference of 2500 becomes 2.5 m. A unit of 0 or less is taken as
  // 1, which avoids a division by zero and a reversed sign.
  difference = difference * 0.001 / (unit > 0.0 ? unit : 1.0);
  if (Settings().useHeightFactor != 0 && std::isfinite(Settings().heightFactor)) difference *= Settings().heightFactor;
  return difference;
}

// Unlike setFixedLength, 0 is a valid fixed value here, as for a level pipe, so a special number
// has to stand for "drawn". NaN and infinity change neither mode nor value.
void HzRohr::setHeightDifference(double difference) {
  // ±3.4028235e38, the largest float however it was rounded on its way, means "drawn".
  if (std::fabs(difference) >= 3.4028234e38 && std::fabs(difference) <= 3.4028236e38) {
    m_heightDifferenceMode = kModeDrawn;
  } else if (std::isfinite(difference)) {
    fixedHeightDifference = static_cast<float>(difference);
    m_heightDifferenceMode = kModeFixed;
  }
  getOwnDruckverlustDaten().heightDifference = static_cast<float>(getHeightDifference());
}

// Clears the old results, then refills the geometry from the current drawing or fixed values.
void HzRohr::prepareCalculation(vxNetTeilstrecke*) {
  CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
  r.clearResults();
  if (isLinkedVirtualChild()) {
    r.length = r.heightDifference = 0.0f;
    r.pipeFrictionLoss = 0.0f;
    return;
  }
  r.length = static_cast<float>(getLength());
  r.heightDifference = static_cast<float>(getHeightDifference());
  // Needs the new length, so it comes after it: a gradient of 100 over a length of 12 passes 1200.
  // The widening to double happens before the multiplication.
  r.setPipeFrictionLoss(static_cast<double>(r.pressureGradient) * r.length);
}

const IsoSelection* HzRohr::getIsoSelection() const {
  return GetMaterialEintragsManager().getIsoSelection(materialEintragId);
}

// Finds the series of the choice, then the entry in it that fits the pipe. Null means that there
// is no choice, no catalogue, no series or no fitting size; callers have to handle each of these
// alike.
const IsoDim* HzRohr::catalogueDim() const {
  const IsoSelection* choice = getIsoSelection();
  const IsoManager2K* root = GetIsoManager();
  if (!choice || !root) return nullptr;
  const IsoBaseObject* series = root->findBySelection(choice);
  if (!series) return nullptr;
  // The larger of the two diameters also covers a size without an outer diameter. It is rounded to
  // whole millimetres for the search, so 60.3 looks for 60.
  const double outer = std::max(m_dimension.di, m_dimension.da);
  return dynamic_cast<const IsoDim*>(series->findChildForValue(std::round(outer)));
}

// A choice that ignores the series supplies its own numbers, otherwise the catalogue entry for
// this diameter does. On false both output values are left untouched.
bool HzRohr::choiceValues(double& thicknessMm, double& lambda) const {
  const IsoSelection* choice = getIsoSelection();
  if (!choice) return false;
  if (choice->m_ignoreSeries != 0) {
    thicknessMm = choice->m_thickness;
    lambda = choice->m_lambda;
    return true;
  }
  const IsoDim* dim = catalogueDim();
  if (!dim) return false;
  thicknessMm = dim->m_thickness;
  lambda = dim->m_lambda;
  return true;
}

// All diameters are in metres. On false they describe the bare pipe, with conductivity 0 and the
// insulated diameter equal to the outer one, so they can still be used. Insulation that belongs to
// the pipe itself takes precedence over a chosen one.
bool HzRohr::getDaemmungGeometrie(double& lambda, double& innerDiameter, double& outerDiameter,
                                  double& insulatedDiameter) const {
  lambda = 0.0;
  innerDiameter = m_dimension.di * 0.001;
  outerDiameter = insulatedDiameter = std::max(m_dimension.di, m_dimension.da) * 0.001;
  if (hasOwnDaemmung()) {
    lambda = m_dimension.fFurther2;
    // Thickness counts on both sides: 30 mm on a 60.3 mm pipe gives 0.1203 m.
    insulatedDiameter = m_dimension.fFurther1 * 0.001 * 2.0 + outerDiameter;
    return true;
  }
  double thickness = 0.0, choiceLambda = 0.0;
  if (!choiceValues(thickness, choiceLambda)) return false;
  lambda = choiceLambda;
  // A negative thickness must not make the insulated diameter smaller than the pipe.
  insulatedDiameter = std::max(thickness * 0.001 * 2.0 + outerDiameter, outerDiameter);
  return true;
}

double HzRohr::getDaemmungLambda() const {
  if (hasOwnDaemmung()) return m_dimension.fFurther2;
  double thickness = 0.0, lambda = 0.0;
  return choiceValues(thickness, lambda) ? lambda : 0.0;
}

// The pipe's own insulation is rounded to whole millimetres, so 30.4 gives 0.030 m.
// getDaemmungGeometrie works with the unrounded value, so the two can differ slightly. A chosen
// thickness is not rounded.
double HzRohr::getDaemmungDicke() const {
  if (hasOwnDaemmung()) return std::round(static_cast<double>(m_dimension.fFurther1)) * 0.001;
  double thickness = 0.0, lambda = 0.0;
  return choiceValues(thickness, lambda) ? thickness * 0.001 : 0.0;
}

CString HzRohr::getDaemmungDickeText() const {
  const double thickness = getDaemmungDicke();
  CString text;
  if (thickness > 1e-6) text.Format(L"%g %s", thickness * 1000.0, TranslateModuleText(L"mm").GetString());
  return text;
}

// Returns false for insulation that belongs to the pipe and when nothing is chosen. The compact
// form is one line and includes the thickness; there brief leaves out only the maker. In the long
// form brief leaves out the whole line with diameter, thickness and conductivity.
bool HzRohr::getDaemmungText(CString& text, bool brief, bool compact) const {
  text.Empty();
  if (hasOwnDaemmung() || materialEintragId < 0) return false;
  const IsoSelection* choice = getIsoSelection();
  if (!choice) return false;
  const CString unit = TranslateModuleText(L"W/(mK)");
  CString part;
  if (choice->m_ignoreSeries != 0) {
    text = TranslateModuleText(L"@IsoText@Neutrale D\u00e4mmungszuweisung");
    part.Format(TranslateModuleText(L"@IsoText@Dicke %d mm"), choice->m_thickness);
    if (compact) {
      text += L", " + part;
    } else if (!brief) {
      CString diameter, conductivity;
      diameter.Format(TranslateModuleText(L"@IsoText@D(innen) bis %.f mm"), m_dimension.da);
      conductivity.Format(L"%c %.3f %s", L'\u03bb', choice->m_lambda, unit.GetString());
      text += L"\n" + diameter + L", " + part + L", " + conductivity;
    }
    return true;
  }
  // Climbs from the series through product and group to the maker. If a link is missing, the text
  // stays empty and ends as the "unknown" wording below, still with a true result.
  const IsoManager2K* root = GetIsoManager();
  const IsoBaseObject* series = root ? root->findBySelection(choice) : nullptr;
  const IsoBaseObject* product = series ? series->m_parent : nullptr;
  const IsoBaseObject* group = product ? product->m_parent : nullptr;
  const IsoBaseObject* maker = group ? group->m_parent : nullptr;
  if (series && product && group && maker) {
    if (compact) {
      if (!brief) text = maker->m_name + L", ";
      text += product->m_name;
    } else {
      text = maker->m_name + L" (" + group->m_name + L")\n" + product->m_name + L" (" + series->m_name + L")";
    }
    if (const IsoDim* dim = catalogueDim()) {
      part.Format(TranslateModuleText(L"@IsoText@Dicke %g mm"), dim->m_thickness);
      if (compact) {
        text += L", " + part;
      } else if (!brief) {
        CString diameter, conductivity;
        // INT_MAX marks a size without an upper limit. The pipe's own outer diameter is shown in
        // its place, as the text would otherwise read 2147483647 mm.
        diameter.Format(TranslateModuleText(L"@IsoText@D(innen) bis %.f mm"),
                        dim->m_daMax == INT_MAX ? m_dimension.da : static_cast<double>(dim->m_daMax));
        conductivity.Format(L"%c %.3f %s", L'\u03bb', dim->m_lambda, unit.GetString());
        text += L"\n" + diameter + L", " + part + L", " + conductivity;
      }
    }
  }
  if (text.IsEmpty()) text = TranslateModuleText(L"@IsoText@Unbekannte D\u00e4mmungszuweisung");
  return true;
}

double HzRohr::getMinMaxTemperature(int column) const {
  MATHANDLE table = 0;
  double value = 0.0;
  // The size's row of the pipe list is its list handle (its key names the size's own row).
  if (!m_dimension.hList || matdbFindNode(0, L"RohrListe", table) != MATDB_OK ||
      matdbReadCellDouble(value, table, m_dimension.hList, 0, column) != MATDB_OK || !std::isfinite(value))
    return 0.0;
  // From °C to kelvin: 90 becomes 363.15. The 0.0 returned on failure therefore cannot be confused
  // with a table value of 0 °C, which gives 273.15.
  return value + 273.15;
}

double HzRohr::getMinTemperature() const { return getMinMaxTemperature(12); }
double HzRohr::getMaxTemperature() const { return getMinMaxTemperature(13); }

namespace {

// Usage bit of a pipe system; without it addBillOfMaterials writes no coupling line.
constexpr uint32_t kCouplingsPerBar = 0x20000000u;

}  // namespace

// The pipe prepares the attribute first, then the section fills it. Only a pipe outside any
// section uses the base class.
bool HzRohr::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  if (vxNetTeilstrecke* section = getTeilstrecke()) return section->fillLabelAttribute(attribute);
  return vxNetBauteil::fillLabelAttribute(attribute);
}

namespace {
// The drawn pipe and every component the capture made for it count as visited, so that a bill
// driver writes the drawn pipe's length once.
void MarkCapturedForDrawnPipe(vxNetBauteil& drawn) {
  drawn.setVisited(true);
  vxNetTeilstreckenIterator sections(GetHzNetwork());
  for (vxNetTeilstrecke* s = sections.first(); s; s = sections.next())
    for (vxNetBauteil* c : s->getBauteile())
      if (c->getCopySource() == &drawn) c->setVisited(true);
}
}  // namespace

// The pipe's bill lines: the pipe by length (its couplings and article set), then its insulation.
bool HzRohr::addBillOfMaterials(StListeClass& list) {
  if (!hasOwnBillOfMaterials()) return false;
  double length = getOwnDruckverlustDaten().length;
  if (vxNetBauteil* drawn = getCopySource()) {
    // A captured copy is billed with the length of the drawn pipe, since its own may be 0 when it
    // is linked to a station.
    length = drawn->getLength();
    MarkCapturedForDrawnPipe(*drawn);
  }
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  // Everything below uses the multiplied length. A 4 m pipe with multiplicity 3 is billed as 12 m
  // and gets two couplings on 5 m bars, although a single one would get none.
  length *= std::max<int>(1, getMultiplicity());
  const int dn = m_dimension.DN;
  CString dnText;
  dnText.Format(TranslateModuleText(L"DN %d"), dn);
  CString dimensionName;
  getDimensionName(dimensionName);
  const CString catalogueName = Settings().catalogueName;
  const CString pieces = TranslateModuleText(L"@St\u00fcckliste_Menge@Stck");
  const MATHANDLE pipeArticle = m_dimension.hRow;
  const ArticleTexts own = ReadArticle(pipeArticle);
  CRodeVuzeSystem* system = getRohrSystem();
  // The 5 m stay in force unless the call below supplies another bar length.
  double bar = 5.0;  // m
  ReadRohrStangenlaenge(m_dimension, system, bar);

  // Couplings, one per bar.
  MATHANDLE couplings = 0;
  if (m_rohrsystem && (m_rohrsystem->m_nUsage & kCouplingsPerBar) && length >= bar && system && m_dimension.hKey &&
      matdbFindNode(system->GetSystem(), L"Kupplungen", couplings) == MATDB_OK) {
    // A coupling joins two bars of the same size, so both ends are searched with the same key.
    MATHANDLE pair[2] = {m_dimension.hKey, m_dimension.hKey};
    MATHANDLE found[2] = {0, 0};
    MATHANDLE coupling = 0;
    const int bars = CountHzCouplingBars(length, bar);
    if (bars > 0 && system->FindKupplung(coupling, couplings, pair, found, true, false) && coupling) {
      const ArticleTexts c = ReadArticle(coupling);
      list.AddMMDArtikel(static_cast<float>(bars), c.unit.IsEmpty() ? pieces : c.unit, c.manufacturer, catalogueName,
                         c.number, c.shortText, CString(), 0, BillArticleNumber(L"ZZZ%s%04d%s", c.prefix, dn, c.number),
                         0);
    }
  }

  // The pipe line's article: the entry's own with a short text, else the first of its material
  // set (the others lines of their own), else the user's article.
  const CString display = getDisplayName();
  CString description, number, articleName, manufacturer;
  ArticleTexts lineArticle = own;
  double factor = 1.0;
  std::vector<RohrMaterialSetRow> setRows;
  if (pipeArticle && !own.shortText.IsEmpty()) {
    description = own.shortText;
    articleName = own.number;
    manufacturer = own.manufacturer;
    number = BillArticleNumber(L"%s%04d%s", own.prefix, dn, own.number);
  } else if (setRows = ReadRohrMaterialSet(system ? system->m_hRohrmaterialsets : 0, pipeArticle); !setRows.empty()) {
    lineArticle = ReadArticle(setRows.front().article);
    description = lineArticle.shortText;
    articleName = lineArticle.number;
    manufacturer = lineArticle.manufacturer;
    factor = setRows.front().factor;
    number = BillArticleNumber(L"%s%04d%s", lineArticle.prefix, dn, lineArticle.number);
    // Starts at 1 because the first row of the set becomes the pipe line itself. Each further row
    // is billed by its own factor: 0.5 over 12 m gives 6.
    for (size_t i = 1; i < setRows.size(); ++i) {
      const ArticleTexts a = ReadArticle(setRows[i].article);
      list.AddMMDArtikel(static_cast<float>(setRows[i].factor * length), a.unit.IsEmpty() ? pieces : a.unit,
                         a.manufacturer, catalogueName, a.number, a.shortText, CString(), 0,
                         BillArticleNumber(L"ZZZ%s%04d%s", a.prefix, dn, a.number), 0);
    }
  } else {
    // The article read at the start may hold a unit even without a short text. Resetting it makes
    // the line fall back to metres.
    lineArticle = ArticleTexts();
    description = display + L"\n" + dimensionName;
    number = BillArticleNumber(L"%s%04d%s", L"USER", dn, display);
    articleName = number;
  }
  if (articleName.Find(L'#') >= 0) articleName.Empty();
  const CString unit =
      lineArticle.unit.IsEmpty() ? TranslateModuleText(L"@St\u00fcckliste_L\u00e4nge@m") : lineArticle.unit;
  // The pre-text of the entry after the DN text; a blank without the table.
  CString preText = L" ";
  if (m_dimension.hFurther) {
    if (const MATHANDLE table = CatalogueTable(matdbGetHandleCatalog(m_dimension.hFurther), L"Rohrvortexte", true)) {
      preText.Empty();
      matdbReadCellText(preText, table, m_dimension.hFurther, 0, 0);
      // This marker gives a truly empty pre-text, unlike the single blank used when there is no
      // table.
      if (preText == L"RVT-NONE") preText.Empty();
      preText.Replace(L"\r\n", L"\n");
    }
  }
  list.AddMMDArtikel(static_cast<float>(factor * length), unit, manufacturer, catalogueName, articleName, description,
                     dnText + L"|" + preText, dn, number, 0);
  // The insulation line of a neutral or user choice; a maker's insulation by its own article.
  const IsoSelection* choice = getIsoSelection();
  CADWrapper* cad = CadInterface::Get();
  // Insulation that belongs to the pipe gets no line of its own. The result is still true, as the
  // pipe line is already in the list.
  if (hasOwnDaemmung() || !choice || (cad && cad->getHostKind() == HostKind::Editorless)) return true;
  CString isoText;
  if (!getDaemmungText(isoText, false, false)) return true;
  CString key;
  if (choice->m_ignoreSeries != 0) {
    key = MakeHzNeutralIsoKey(choice->m_thickness, choice->m_lambda);
  } else {
    // An empty maker stands for the configured catalogue, so the comparison below works on that
    // name.
    const CString maker = choice->m_hersteller.IsEmpty() ? Settings().catalogueName : choice->m_hersteller;
    const IsoManager2K* root = GetIsoManager();
    const IsoBaseObject* series = root ? root->findBySelection(choice) : nullptr;
    const IsoBaseObject* product = series ? series->m_parent : nullptr;
    const IsoBaseObject* group = product ? product->m_parent : nullptr;
    const IsoDim* dim = catalogueDim();
    if (maker != L"USER" && maker != L"NESY") {
      if (series && dim) addMakerDaemmungLines(list, maker, *series, *dim, length, dnText, dn);
      return true;
    }
    if (group && dim) {
      // A non-null group implies that product and series were found, so their keys can be read
      // here. The largest diameter closes the key with four digits: 60 gives 0060.
      key.Format(L"ISO#%s%s%s%04d", group->m_key.GetString(), product->m_key.GetString(), series->m_key.GetString(),
                 dim->m_daMax);
    } else {
      key = L"ISO#" + isoText;
    }
  }
  // The quantity is the plain pipe length. The factor of the material set applies to the pipe line
  // and not to the insulation.
  list.AddMMDArtikel(static_cast<float>(length), L"m", CString(), CString(), key, isoText, dnText, dn, key, 0);
  return true;
}

void HzRohr::addMakerDaemmungLines(StListeClass& list, const CString& maker, const IsoBaseObject& series,
                                   const IsoDim& dimension, double length, const CString& dnText, int dn) const {
  const IsoDim* dim = &dimension;
  // Without an article number nothing is written, not even the pre-text line, which would
  // otherwise stand alone.
  if (dim->m_articleNumber.IsEmpty()) return;
  CString preText = series.getVortext();
  if (preText.IsEmpty()) getDaemmungText(preText, false, false);
  // The pre-text is a line of its own with quantity 1, added ahead of the articles it introduces.
  // The series text is preferred and the generated insulation text is the substitute.
  list.AddMMDArtikel(1.0f, L"_VT", CString(), CString(), L"000001", preText, CString(), 0, L"000001", 0);
  const double outer = std::max(m_dimension.di, m_dimension.da) * 0.001;
  const double quantity = dim->quantityForLength(length, outer);
  // The maker's catalogue by its key; a key that names no catalogue writes nothing more.
  if (!IsCatalogAvailable(maker) || matdbSelectCatalog(maker) != MATDB_OK) return;
  CArtikelSet set;
  // The article key is looked up after the maker's catalogue has been selected. An unknown key
  // leaves the set empty.
  if (const MATHANDLE article = matdbGetKeyHandle(dim->m_articleNumber)) set.Add(1.0f, article, 0);
  // The articles go into a separate list first, so that each can be passed on with the unit of the
  // insulation size and the DN of this pipe.
  StListeClass lines;
  AddArtikelSetToStueckliste(maker, Settings().catalogueName, set, lines, quantity);
  for (StLEntry* e = lines.Start(); e; e = lines.Step())
    list.AddMMDArtikel(e->quantity, dim->unitText(), e->manufacturer, e->catalog, e->articleNumber, e->shortText,
                       dnText, dn, e->articleKey, e->alternative);
  // The selection outlasts this call, so the configured catalogue is selected again; later lookups
  // by key would otherwise search the maker's catalogue.
  if (IsCatalogAvailable(Settings().catalogueKey)) matdbSelectCatalog(Settings().catalogueKey);
}
