// The drainage pipe: lengths and height differences, the pipe system and its dimension, the
// records, and the old binary record read within its size.
#include "drainnet/AwRohr.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>

#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/BomArticles.h>
#include <netframework/CurrentReports.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/RecordReading.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/AwPipeSystem.h"
#include "drainnet/CB1Dialog.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

// A wide text of 16-bit units in [p, p + size): up to its first zero or the field's end.
CString WideTextIn(const uint8_t* p, size_t size) {
  CString text;
  // Each character is two bytes, low byte first, so 41 00 is "A". The condition i + 1 < size
  // leaves out a single last byte instead of reading past the field.
  for (size_t i = 0; i + 1 < size; i += 2) {
    const wchar_t c = static_cast<wchar_t>(p[i] | (p[i + 1] << 8));
    if (c == 0) break;
    text += c;
  }
  return text;
}

// The modes are stored in the pipe's records (a drawing's and the legacy block): their numbers stay.
static_assert(AwRohr::kModeDrawn == 0 && AwRohr::kModeFixed == 2, "the stored length and height modes");

// A length or height mode as stored: fixed, anything else drawn.
int16_t Mode(int16_t stored) { return stored == AwRohr::kModeFixed ? AwRohr::kModeFixed : AwRohr::kModeDrawn; }

}  // namespace

AwRohr::AwRohr(const CString& id) : vxNetBauteil(id, AW_ROHR) { m_dim.reset(); }

AwRohr::~AwRohr() = default;

vxNetBauteil* CreateAwRohr(const CString& id) { return new (std::nothrow) AwRohr(id); }

void AwRohr::setDefaults() {
  m_fixedLength = 0.0f;
  m_lengthMode = kModeDrawn;
  m_fixedHeight = 0.0f;
  m_heightMode = kModeDrawn;
  m_daemmungKey.Empty();
  m_dim.reset();
  m_reservedIndex = -1;
  // -1 stands for no chosen system. ResolveAwDimTab then takes the default from the configuration.
  m_rohrsystemIndex = -1;
  // With no table held, the next setDimension resolves the pipe system again before it looks up a
  // size.
  m_dimTab = nullptr;
  m_materialTable = nullptr;
  m_articles.RemoveAll();
  m_connectionArticles.RemoveAll();
}

// ---- lengths and heights

double AwRohr::getLength() const {
  if (m_lengthMode == kModeFixed) return m_fixedLength;
  // The cast is needed because the calculation is not declared const. It changes no member of the
  // pipe.
  return const_cast<AwRohr*>(this)->calculateDrawnLength();
}

// A length of 0, a negative one or NaN switches back to the drawn length. The negated test is what
// catches NaN. showPropertiesDialog uses 0.0 in this way to restore a pipe that had no fixed
// length.
void AwRohr::setFixedLength(double length) {
  if (!(length > 0.0)) {
    m_lengthMode = kModeDrawn;
    return;
  }
  m_fixedLength = static_cast<float>(length);
  m_lengthMode = kModeFixed;
}

double AwRohr::calculateDrawnLength() {
  vxBasePoint3dArray points;
  getPolylinePoints(points);
  double sum = 0.0;
  // Adds up the straight pieces in space: (0,0,0) to (3000,4000,0) adds 5000. With fewer than two
  // points the loop does not run and the sum stays 0.
  for (INT_PTR i = 1; i < points.GetSize(); ++i) {
    const vxBasePoint3d& a = points[i - 1];
    const vxBasePoint3d& b = points[i];
    sum += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
  }
  const float metres = static_cast<float>(DrawnLength(sum, {AwDrawingUnit()}));
  const C12056Config* config = GetAwConfig();
  // The length factor applies to drawn lengths only; getLength returns a fixed length as it was
  // entered.
  return metres * (config ? config->lFaktor : 1.0);
}

double AwRohr::getHeightDifference() const {
  if (m_heightMode == kModeFixed) return m_fixedHeight;
  return const_cast<AwRohr*>(this)->calculateDrawnHeightDifference();
}

void AwRohr::setHeightDifference(double difference) {
  // Values outside the float range, infinities and NaN mean that no height is given, so the drawn
  // one counts again. The test has to come before the cast, because such a double cannot be
  // converted to float properly. Unlike a length, a height of 0 or below is accepted as fixed.
  if (difference <= -FLT_MAX || difference >= FLT_MAX || !std::isfinite(difference)) {
    m_heightMode = kModeDrawn;
    return;
  }
  m_fixedHeight = static_cast<float>(difference);
  m_heightMode = kModeFixed;
}

double AwRohr::calculateDrawnHeightDifference() {
  vxBasePoint3d a = getFirstConnectionPoint();
  vxBasePoint3d b = getSecondConnectionPoint();
  // A vent pipe open at its top keeps one connection: its drawn ends give its rise.
  vxBasePoint3dArray points;
  if (getAnschlussCount() < 2 && getPolylinePoints(points) >= 2) {
    a = points[0];
    b = points[points.GetSize() - 1];
  }
  // The drawn difference has no sign, so swapping the two ends changes nothing. A fixed height
  // keeps the sign it was given.
  const float difference = static_cast<float>(std::fabs(AwHeightAlongZ() ? a.z - b.z : a.y - b.y));
  const C12056Config* config = GetAwConfig();
  const double unit = AwDrawingUnit();
  // The height factor counts only when heights are switched on in the configuration and it is
  // positive. With a difference of 250 and a drawing unit of 1, the plain result is 0.25; a factor
  // of 2 gives 0.5.
  if (config && config->hoehen && config->hFaktor > 0.0) return difference * config->hFaktor * 0.001 / unit;
  return difference * 0.001 / unit;
}

// Sets the values that getRohrGefaelle works with, so it has to run again after a change of length
// or height.
void AwRohr::prepareCalculation() {
  double length = getLength();
  double height = getHeightDifference();
  // A pipe cannot be shorter than its rise. Length 2 with height 3 becomes 2 and 2, a vertical
  // pipe, while length 0 with height 3 becomes 3 and 3. Afterwards the height never exceeds the
  // length, which keeps the root in getRohrGefaelle from going negative.
  if (length < height) {
    if (length > 0.0)
      height = length;
    else
      length = height;
  }
  m_calcLength = length;
  m_calcHeight = height;
  // Without a table the roughness keeps its earlier value.
  if (m_dimTab) m_calcRoughness = m_dimTab->m_fRauhigkeit;
}

// ---- names and points

CString AwRohr::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  // A pipe without a name of its own shows the translated name of its system. This is a derived
  // name, which is why the dialog stores a name only if it was changed.
  if (name.IsEmpty() && m_dimTab) name = getRohrsystemName();
  return name;
}

CString AwRohr::getDataSetName() const {
  if (m_dimTab && !m_dimTab->m_sName.IsEmpty()) return m_dimTab->m_sName;
  return vxNetBauteil::getDataSetName();
}

int AwRohr::getPolylinePoints(vxBasePoint3dArray& points) const {
  CADWrapper* cad = Cad();
  return cad ? cad->getObjectPoints(m_id, points) : 0;
}

CString AwRohr::getRohrsystemName() const {
  if (!m_dimTab) return CString();
  CString name = m_dimTab->m_sName;
  // Only the copy is translated, so the table keeps its name. getRohrsystemKey gives that
  // untranslated name.
  if (DimTabBufferClass* tables = GetAwPipeTables()) tables->TranslateName(name);
  return name;
}

CString AwRohr::getRohrsystemKey() const { return m_dimTab ? m_dimTab->m_sName : CString(); }

void AwRohr::setPolyline(bool flexible) {
  if (flexible) {
    // The warning is sent with or without a net; without one it just names no installation.
    vxNetContainer* net = GetNetContainer();
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Flexibles Rohr wird nicht unterstützt"),
             TranslateModuleText(L"Im Gewerk Abwasser werden flexible Rohre derzeit noch nicht unterstützt.\nFolge: "
                                 L"Dieses Rohr wird seitens der Bemessung und Berechnung wie ein starres Rohr "
                                 L"behandelt und wird in der Stückliste nicht berücksichtigt."),
             {.installation = net ? net->getCurrentAnlage() : nullptr, .component = this}, true);
  }
  // The table is not changed here. The new kind takes effect when resolveRohrsystem runs next and
  // passes it to ResolveAwDimTab.
  m_rigid = flexible ? 0 : 1;
}

// ---- pipe system and dimension

bool AwRohr::setTecData(vxNetTecData* tecData) {
  m_tecData = tecData;
  m_articles.RemoveAll();
  m_connectionArticles.RemoveAll();
  m_artikelSet.RemoveAll();
  resolveRohrsystem();
  return true;
}

void AwRohr::resolveRohrsystem() {
  // The material handle belongs to the former system. It is cleared first, because assignDimension
  // below passes it on as the source of the connection texts.
  m_dim.hKey = 0;
  m_dimTab = ResolveAwDimTab(m_rohrsystemIndex, m_rigid != 0);
  // The order is fixed: the material system is found through the table just set, and
  // assignDimension reads the material system.
  assignRodeVuzeSystem();
  assignDimension();
}

void AwRohr::assignRodeVuzeSystem() { m_materialTable = FindAwRodeVuzeSystem(m_dimTab); }

// Looks up the size and passes it to the section data and the shown DN. Without a pipe system it
// returns -1 and changes no size. A size set by hand in m_fixedDN goes before dn, so the DN in
// m_dim can differ from the one asked for; callers should read that and not assume their own
// argument.
int16_t AwRohr::setDimension(int16_t dn) {
  if (!m_dimTab) resolveRohrsystem();
  if (!m_dimTab) return -1;
  const int found = LookupAwDimension(*m_dimTab, m_dim, m_fixedDN, dn);
  m_tsDaten.setDimension(m_dim.DN, m_dim.di);
  m_shownDN = static_cast<int16_t>(m_dim.DN);
  return static_cast<int16_t>(found);
}

// The pipe line's article of the shown size sets the connection kinds, else the entry's article,
// else each joined connection takes the entry's material text and the shown size.
int16_t AwRohr::assignDimension() {
  MATHANDLE article = 0;
  if (const CRodeVuzeSystem* system = m_materialTable) {
    const std::vector<RohrMaterialSetRow> rows = ReadRohrMaterialSet(system->m_hRohrmaterialsets, m_dim.hRow);
    // Several rows may belong to the size; the first one supplies the article. Without a row,
    // article stays 0 and the entry's own article is tried.
    if (!rows.empty()) article = rows.front().article;
  }
  AssignAwConnectionData(*this, article, m_dim.hRow, m_dim.hKey, m_shownDN, true);
  // No size is calculated here. The value is the one last set by setDimension.
  return m_shownDN;
}

bool AwRohr::getMaterialArticles(vxArticleArray& articles, vxArticleArray& connectionArticles) {
  articles.Append(m_articles);
  connectionArticles.Append(m_connectionArticles);
  return true;
}

int32_t AwRohr::getDimensionText(CString& text) const {
  const CString shortName = m_dimTab ? m_dimTab->m_sKurzbez : CString();
  text = shortName;
  // The space is added only between two texts that are both present, so a missing short name or
  // size name leaves no stray blank.
  if (!shortName.IsEmpty() && !m_dim.name.IsEmpty()) text += L" ";
  text += m_dim.name;
  return m_dim.DN;
}

int32_t AwRohr::getDimensionName(CString& text) const {
  // Gives the size alone, without the system's short name. An empty size name is replaced by the
  // number, such as "DN 100".
  if (m_dim.name.IsEmpty())
    text.Format(L"DN %d", m_dim.DN);
  else
    text = m_dim.name;
  return m_dim.DN;
}

// Key 15 sets the insulation key and key 16 reads it. The buffer differs between them: a
// zero-terminated wide text for 15, a CString object for 16. A null buffer or another key returns
// 0 and changes nothing.
int AwRohr::queryValue(int key, void* buffer, int) {
  if (!buffer) return 0;
  if (key == 15) {
    m_daemmungKey = static_cast<const wchar_t*>(buffer);
    return 1;
  }
  if (key == 16) {
    *static_cast<CString*>(buffer) = m_daemmungKey;
    return 1;
  }
  return 0;
}

// ---- records

bool AwRohr::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      filer.writeDouble(m_fixedLength);
      filer.writeInt16(m_lengthMode);
      filer.writeDouble(m_fixedHeight);
      filer.writeInt16(m_heightMode);
      // This place in the record no longer carries a value, but it must still be written:
      // readXData reads an int16 here before the key.
      filer.writeInt16(0);
      filer.writeString(m_daemmungKey);
      break;
    case Vexaro::ftMaterial:
      filer.writeInt32(m_reservedIndex);
      filer.writeInt32(m_rohrsystemIndex);
      break;
    default: break;
  }
  return filer.status();
}

bool AwRohr::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      // A short record keeps the defaults of what it does not hold; nothing is half taken.
      double length = 0.0, height = 0.0;
      int16_t lengthMode = 0, heightMode = 0, dropped = 0;
      CString key;
      if (!filer.readDouble(length) || !filer.readInt16(lengthMode) || !filer.readDouble(height) ||
          !filer.readInt16(heightMode) || !filer.readInt16(dropped) || !filer.readString(key))
        return false;
      // A record with a length or height that is not finite is refused as a whole, before any
      // member has changed.
      if (!std::isfinite(length) || !std::isfinite(height)) return false;
      m_fixedLength = static_cast<float>(length);
      m_lengthMode = Mode(lengthMode);
      m_fixedHeight = static_cast<float>(height);
      m_heightMode = Mode(heightMode);
      m_daemmungKey = key;
      break;
    }
    case Vexaro::ftMaterial: {
      int32_t reserved = -1, index = -1;
      if (!filer.readInt32(reserved) || !filer.readInt32(index)) return false;
      m_reservedIndex = reserved;
      // Any negative index is stored as -1, the single value for no chosen system.
      m_rohrsystemIndex = index < 0 ? -1 : index;
      // Resolves the system at once, so the table matches the index just read. If the index leads
      // to no table, it is back at -1 afterwards.
      setTecData(m_tecData);
      break;
    }
    default: break;
  }
  return filer.status();
}

bool AwRohr::readLegacyXData() {
  const size_t size = getLegacySize();
  bool read = false;
  // The sizes tell the layouts apart. 24 bytes hold the pipe alone. The others hold the pipe
  // followed by section settings: 84 is 24 + 60, 76 is 16 + 60 and 60 is 12 + 48.
  // readLegacySectionRecord takes the second part.
  if (size == 24 || size == 84 || size == 76 || size == 60) {
    CArray<uint8_t, uint8_t> bytes;
    bytes.SetSize(static_cast<INT_PTR>(size));
    if (readLegacyBlock(bytes.GetData(), size)) {
      const uint8_t* p = bytes.GetData();
      m_fixedLength = LegacyFloat(p);
      m_lengthMode = Mode(LegacyInt16(p + 4));
      // The 60-byte form is packed: the height follows the mode directly at byte 6. In the other
      // forms two unused bytes come between them, so the height starts at byte 8.
      if (size == 60) {
        m_fixedHeight = LegacyFloat(p + 6);
        m_heightMode = Mode(LegacyInt16(p + 10));
      } else {
        m_fixedHeight = LegacyFloat(p + 8);
        m_heightMode = Mode(LegacyInt16(p + 12));
      }
      // The key is a field of 8 bytes: it ends at its first zero or at byte 24.
      if (size == 24 || size == 84)
        m_daemmungKey = WideTextIn(p + 16, 8);
      else
        m_daemmungKey.Empty();
      read = true;
    }
  }
  if (!m_dataSetName.IsEmpty()) {
    wchar_t* end = nullptr;
    const long index = std::wcstol(m_dataSetName.GetString(), &end, 10);
    // Only a data set name that is a whole number from 0 upwards is an index. "3" becomes index 3
    // and the name is cleared, while "3a" or "-1" stays a name.
    if (end && end != m_dataSetName.GetString() && *end == 0 && index >= 0 && index <= INT32_MAX) {
      m_rohrsystemIndex = static_cast<int32_t>(index);
      m_dataSetName.Empty();
    }
  }
  // This runs even if no block was read, since the index may come from the name alone. The return
  // value speaks only for the block.
  if (m_rohrsystemIndex >= 0) setTecData(m_tecData);
  return read;
}

// Reads the section settings that old pipe records carry behind the pipe's own data. The start of
// that part depends on the size of the record. On an unknown size or a failed read, out is left as
// it was.
bool AwRohr::readLegacySectionRecord(AwSectionSettings& out) const {
  const size_t size = getLegacySize();
  size_t from = 0, taken = 0;
  if (size >= 84) {
    from = 24;
    taken = 60;
  } else if (size == 76) {
    from = 16;
    taken = 60;
  } else if (size == 60) {
    from = 12;
    taken = 48;
  } else if (size == 56) {
    from = 12;
    taken = 44;
  } else {
    return false;
  }
  CArray<uint8_t, uint8_t> bytes;
  bytes.SetSize(static_cast<INT_PTR>(size));
  if (!readLegacyBlock(bytes.GetData(), size)) return false;
  const uint8_t* s = bytes.GetData() + from;
  // The part in its full packed layout of 60 bytes; the short forms are moved into it.
  uint8_t part[60] = {};
  if (taken == 60) {
    std::memcpy(part, s, 60);
  } else {
    // The short forms agree with the full layout in their first 22 bytes only.
    std::memcpy(part, s, 22);
    // Of the five bends the short forms supply only bends[2], which lies at byte 30 of the full
    // layout. The others stay 0 from the cleared buffer.
    std::memcpy(part + 30, s + 26, 2);
    // These 12 bytes are the six values from lage to raum, at bytes 36 to 47.
    std::memcpy(part + 36, s + 28, 12);
    std::memcpy(part + 48, s + 40, 4);
    // The 44-byte form ends before the leitungstyp, which then stays 0. No short form supplies
    // spare.
    if (taken == 48) std::memcpy(part + 52, s + 44, 4);
  }
  out = AwSectionSettings();
  out.requestedLength = LegacyFloat(part);
  out.requestedHeight = LegacyFloat(part + 4);
  out.slope = LegacyFloat(part + 8);
  out.eccentricReducers = LegacyInt32(part + 12);
  out.buildingType = LegacyInt16(part + 16);
  // This float starts at byte 18, which is no multiple of 4. The fields are therefore read from
  // the bytes and not through a struct.
  out.abflusskennzahl = LegacyFloat(part + 18);
  int16_t* shorts[] = {&out.bends[0], &out.bends[1], &out.bends[2], &out.bends[3], &out.bends[4], &out.lage,
                       &out.minDn,    &out.maxDn,    &out.strang,   &out.geschoss, &out.raum};
  // The order of the pointers is the order in the record: index 0 reads byte 26, index 5 (lage)
  // byte 36 and index 10 (raum) byte 46.
  for (int i = 0; i < 11; ++i) *shorts[i] = LegacyInt16(part + 26 + 2 * i);
  out.numbering = LegacyInt32(part + 48);
  out.leitungstyp = LegacyInt32(part + 52);
  out.spare = LegacyInt32(part + 56);
  return true;
}

// ---- the component base's pipe operations

double vxNetBauteil::getRohrGefaelle() const {
  const double length = m_calcLength;
  const double height = m_calcHeight;
  if (!(length > 1e-10) || !(height > 1e-10) || !isMoreHorizontal()) return 0.0;
  // The slope is the rise over the horizontal run, not over the pipe's length: length 5 and height
  // 3 give 3 / 4 = 0.75. Equal length and height make the run 0, and the infinite result is turned
  // into 0 below.
  const double slope = height / std::sqrt(length * length - height * height);
  return std::isfinite(slope) && std::fabs(slope) >= 1e-10 ? slope : 0.0;
}

// The pipe is left out only if every condition for that is met; whatever is missing or unclear
// means that it is needed. A faseOhneRohr of 50 sets the limit at 0.05, and a shorter pipe needs
// no article if it runs from a fitting at connection 0 to a bend at connection 1.
bool vxNetBauteil::needsRohrArticle() const {
  if (!getTeilstrecke()) return true;
  const C12056Config* config = GetAwConfig();
  if (!config || !(config->faseOhneRohr > 0.0) || !(getLength() < config->faseOhneRohr * 0.001)) return true;
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  if (!getConnectedBauteil(0, first) || !getConnectedBauteil(1, second)) return true;
  return !(second->getTypeCode() == AW_BOGEN && first->isFormteil());
}

bool vxNetBauteil::isHausanschlussStub() const {
  if (!(getLength() < 0.1)) return false;
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  if (!getConnectedBauteil(0, first) || !getConnectedBauteil(1, second)) return false;
  const int drain = second->getTypeCode();
  // The direction matters: the house connection has to be at connection 0 and the drain at
  // connection 1. The same parts the other way round do not count.
  return (drain == AW_ABLAUF || drain == AW_DRUCKABLAUF) && first->getTypeCode() == AW_HAUSANSCHLUSS;
}

INT_PTR AwRohr::showPropertiesDialog(CWnd* parent) {
  // Both values are saved before the dialog opens so that leaving it without OK can put them back.
  // A drawn length is saved as 0.0, which setFixedLength turns back into drawn mode.
  const double length = hasFixedLength() ? m_fixedLength : 0.0;
  const double height = isHeightDifferenceGiven() ? m_fixedHeight : kNoHeight;
  CB1Dialog dialog(this, parent ? parent : AfxGetMainWnd());
  dialog.m_name = getDisplayName();
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    if (dialog.m_name != getDisplayName()) setName(dialog.m_name);
  } else {
    setFixedLength(length);
    setHeightDifference(height);
  }
  return result;
}

// Returns 0.0 for a missing size handle, table or cell and for a value that is not finite, so a
// caller cannot tell these from a stored 0.
double AwRohr::getMaterialTableValue(int column) const {
  MATHANDLE table = 0;
  double value = 0.0;
  // The pipe's row of the list is the size's list handle.
  if (!m_dim.hList || matdbFindNode(0, L"RohrListe", table) != MATDB_OK ||
      matdbReadCellDouble(value, table, m_dim.hList, 0, column) != MATDB_OK || !std::isfinite(value))
    return 0.0;
  return value;
}
