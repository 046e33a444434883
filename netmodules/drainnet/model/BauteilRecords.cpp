// The records a drainage component keeps in its element's extended data (BT, ANS, MAT, TS), the
// old records ("Vexaro", "Vexaro_12056", the settings' material record) and their conversion,
// and the label references.
#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ComponentRecords.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/RecordReading.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Fetched anew on each call. The methods here test the result for null before using it, and
// without an interface loading, saving and converting return false.
CADWrapper* Cad() { return CadInterface::Get(); }

// A drawing keeps no empty handle: the null handle "0" stands for none.
CString HandleText(const CString& text) { return text.IsEmpty() ? CString(L"0") : text; }

// A node without a text gives an empty string, so callers need no null test of their own.
CString NodeText(const vxResbuf* node) { return node->resval.rstring ? CString(node->resval.rstring) : CString(); }

vxFilerTypeArray KindsOf(std::initializer_list<Vexaro::FilerType> kinds) {
  vxFilerTypeArray list;
  for (Vexaro::FilerType k : kinds) list.Add(k);
  return list;
}

}  // namespace

// The order and the types of these writes are the record's layout. No value carries a tag, so
// ReadSectionSettings has to read the same types in the same order; a field added here needs its
// partner at the same place there. The single writes are not tested: the filer's status after the
// last one is the result.
bool WriteSectionSettings(vxDbXDataFiler& filer, const AwSectionSettings& b) {
  filer.writeFloat(b.requestedLength);
  filer.writeFloat(b.requestedHeight);
  filer.writeFloat(b.slope);
  filer.writeInt32(b.eccentricReducers);
  filer.writeInt16(b.buildingType);
  filer.writeFloat(b.abflusskennzahl);
  // A filler that the reader takes into a local and drops. Removing it on one side alone would
  // shift each value behind it.
  filer.writeFloat(0.0f);
  for (int16_t bend : b.bends) filer.writeInt16(bend);
  // The order inside the braces is the order in the record and has to match the pointer list in
  // ReadSectionSettings.
  for (int16_t v : {b.lage, b.minDn, b.maxDn, b.strang, b.geschoss, b.raum}) filer.writeInt16(v);
  filer.writeInt32(b.numbering);
  filer.writeInt32(b.leitungstyp);
  filer.writeInt32(b.spare);
  filer.writeInt16(b.lueftungsart);
  return filer.status();
}

// Stops at the first value that cannot be read. The fields before it already hold the new values
// then, so after false the settings may be half old and half new.
bool ReadSectionSettings(vxDbXDataFiler& filer, AwSectionSettings& b) {
  float reserved = 0.0f;
  if (!ReadFiniteFloat(filer, b.requestedLength) || !ReadFiniteFloat(filer, b.requestedHeight) ||
      !ReadFiniteFloat(filer, b.slope) || !filer.readInt32(b.eccentricReducers) || !filer.readInt16(b.buildingType) ||
      !ReadFiniteFloat(filer, b.abflusskennzahl) || !ReadFiniteFloat(filer, reserved))
    return false;
  for (int16_t& bend : b.bends)
    if (!filer.readInt16(bend)) return false;
  // Pointers, so that the loop fills the fields themselves and not copies of them.
  for (int16_t* v : {&b.lage, &b.minDn, &b.maxDn, &b.strang, &b.geschoss, &b.raum})
    if (!filer.readInt16(*v)) return false;
  return filer.readInt32(b.numbering) && filer.readInt32(b.leitungstyp) && filer.readInt32(b.spare) &&
         filer.readInt16(b.lueftungsart);
}

// The result of the save is dropped: a caller does not learn whether the records were written.
void vxNetBauteil::saveMainRecords() { saveXData(ComponentRecordKinds()); }

// Answers from what readXData noted in m_newer while loading. saveXData hands this test to
// WriteElementRecords for the kinds it is about to write.
bool vxNetBauteil::keepsNewerRecord(Vexaro::FilerType kind) const { return m_newer.keeps(kind); }

// The filer's type chooses the body, and the version stands in front of each one, because
// readXData needs it before it can choose a layout. A change to a body here has to be matched in
// the same case of readXData.
bool vxNetBauteil::writeBauteilXData(vxDbXDataFiler& filer) {
  filer.writeInt32(kRecordVersion);
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      // Fills the place that readXData reads into m_number, so a record written here gives 0 for
      // it.
      filer.writeInt32(0);
      filer.writeInt32(m_savedColor);
      // The count goes first, then two values for each label, handle and kind. The reader relies
      // on this to know where the name begins.
      filer.writeInt32(static_cast<int32_t>(m_labelIds.GetSize()));
      for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i) {
        filer.writeHandle(HandleText(m_labelIds[i].handle));
        // The kind as a text: a drawing file maps handle values when it is opened, and a kind such
        // as "Standard" is no handle. Older records with the kind as a handle are read as well.
        filer.writeString(m_labelIds[i].kind);
      }
      filer.writeString(m_name);
      break;
    case Vexaro::ftAnschluss:
      filer.writeInt16(static_cast<int16_t>(m_fixedDN));
      // The flag repeats what the size already says. On reading it only moves the filer on, and
      // the size alone decides.
      filer.writeBool(m_fixedDN > 0);
      filer.writeInt32(getAnschlussCount());
      // An empty text for each connection keeps the layout of count and texts. With three
      // connections the record holds 3 and then three empty texts, which readXData skips by that
      // count.
      for (int i = 0; i < getAnschlussCount(); ++i) filer.writeString(CString());
      break;
    case Vexaro::ftMaterial:
      filer.writeString(m_dataSetName);
      filer.writeString(m_mmdFileName);
      filer.writeString(m_dataSetNumber);
      filer.writeInt32(static_cast<int32_t>(m_articleTexts.GetSize()));
      for (INT_PTR i = 0; i < m_articleTexts.GetSize(); ++i) filer.writeString(m_articleTexts[i]);
      break;
    case Vexaro::ftTeilstrecke:
      // Without section settings the record consists of the version alone.
      if (m_sectionSettings) WriteSectionSettings(filer, *m_sectionSettings);
      break;
    default: break;
  }
  return filer.status();
}

// A version that cannot be read, or one of 0 or less, ends the call before a member is changed. A
// failure further on leaves the members read so far at their new values.
bool vxNetBauteil::readXData(vxDbXDataFiler& filer) {
  int32_t v = 0;
  if (!filer.readInt32(v)) return false;
  if (v <= 0) return false;
  // Each record overwrites this, so after loading several kinds it holds the version of the one
  // read last.
  m_readVersion = v;
  // The version is only noted here and the body is read in any case. The note takes effect on
  // saving, through keepsNewerRecord.
  m_newer.note(filer.filerType(), v, kRecordVersion, this, L"Versionskonflikt bei Bauteildaten");
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      if (!filer.readInt32(m_number) || !filer.readInt32(m_savedColor)) return false;
      // Below version 5 the record holds one bare handle, without count or kind; from 5 on it
      // holds a counted list of pairs. A version 4 record with the handle "0" therefore leaves the
      // label list empty.
      if (v < 5) {
        CString handle;
        if (!filer.readHandle(handle)) return false;
        m_labelIds.RemoveAll();
        if (handle != L"0" && Cad() && Cad()->isValidObject(handle)) m_labelIds.Add(labelID{handle, CString()});
      } else {
        int32_t n = 0;
        // The 2 stands for the two values each label takes, handle and kind; the connection texts
        // further down pass 1.
        if (!ReadRecordCount(filer, 2, n)) return false;
        m_labelIds.RemoveAll();
        for (int32_t i = 0; i < n; ++i) {
          labelID id;
          if (!filer.readHandle(id.handle) || !filer.readTextOrHandle(id.kind)) return false;
          m_labelIds.Add(labelID(id));
        }
      }
      if (!filer.readString(m_name)) return false;
      // A name equal to the text made from the technical data is not kept, so beside such data
      // m_name holds only a name that differs from it.
      if (m_tecData && !m_name.IsEmpty() && m_name == GetAwTecDataText(m_tecData)) m_name.Empty();
      break;
    }
    case Vexaro::ftAnschluss: {
      int16_t dn = 0;
      bool flag = false;
      if (!filer.readInt16(dn)) return false;
      // The test comes before the cast, so a negative value also becomes 0: -1 would otherwise
      // turn into 65535. A stored 9 gives 0, a stored 10 gives 10.
      m_fixedDN = dn <= 9 ? 0 : static_cast<uint16_t>(dn);
      int32_t n = 0;
      if (!filer.readBool(flag) || !ReadRecordCount(filer, 1, n)) return false;
      // The connection texts are dropped, also when the element has another number of
      // connections now: the values a class writes after them follow the last text.
      for (int32_t i = 0; i < n; ++i) {
        CString dropped;
        if (!filer.readString(dropped)) return false;
      }
      break;
    }
    case Vexaro::ftMaterial: {
      if (!filer.readString(m_dataSetName) || !filer.readString(m_mmdFileName) || !filer.readString(m_dataSetNumber))
        return false;
      if (!ReadRecordTexts(filer, m_articleTexts)) return false;
      break;
    }
    case Vexaro::ftTeilstrecke:
      // A component without section settings leaves the body unread and still counts as read.
      if (m_sectionSettings && !ReadSectionSettings(filer, *m_sectionSettings)) return false;
      break;
    default: break;
  }
  return filer.status();
}

// True when at least one source gave something: the current records, the old ones or, under Revit,
// the parameter values.
bool vxNetBauteil::loadXData(const vxFilerTypeArray& kinds) {
  if (!Cad()) return false;
  int read = ReadElementRecords(m_id, kinds, [this](vxDbXDataFiler& filer) { readXData(filer); });
  // The old records are tried only when none of the requested kinds was read, so they cannot
  // overwrite values from current records.
  if (read == 0 && convertLegacyXData()) ++read;
  if (IsRevitHost() && readParameterValues()) ++read;
  return read > 0;
}

bool vxNetBauteil::saveXData(const vxFilerTypeArray& kinds) {
  // A pipe may be saved without technical data, any other component may not.
  if (!Cad() || (!isRohr() && !m_tecData)) return false;
  // The first callback tells for a kind whether a newer record is to be kept, the second fills the
  // body for the kind the filer stands for.
  return WriteElementRecords(
      m_id, m_tecData, kinds, [this](Vexaro::FilerType kind) { return keepsNewerRecord(kind); },
      [this](vxDbXDataFiler& filer) { writeBauteilXData(filer); });
}

// ---- the old records

void vxNetBauteil::readLegacyRecord(const vxResbufList& list) {
  CADWrapper* cad = Cad();
  // The old record is read by value type and position. The first three texts are name, data set
  // name and data set number; of handles, shorts and longs the first one counts, and later ones
  // are passed over. The order between different types does not matter.
  int texts = 0;
  bool handleSeen = false, dnSeen = false, colorSeen = false;
  // The head is the application name, which convertLegacyXData has tested, so the values start at
  // the node behind it.
  for (const vxResbuf* node = list.Head() ? list.Head()->rbnext : nullptr; node; node = node->rbnext) {
    switch (node->restype) {
      case kXdText: {
        CString* fields[] = {&m_name, &m_dataSetName, &m_dataSetNumber};
        // The counter runs on past 3, so this test also keeps the index inside the array.
        if (texts < 3) *fields[texts] = NodeText(node);
        ++texts;
        break;
      }
      case kXdHandle:
        if (!handleSeen) {
          // Set before the handle is tested: a first handle of "0" still uses up the place, and a
          // later handle is not taken for the label.
          handleSeen = true;
          m_labelIds.RemoveAll();
          const CString handle = NodeText(node);
          if (!handle.IsEmpty() && handle != L"0" && cad && cad->isValidObject(handle))
            m_labelIds.Add(labelID{handle, CString()});
        }
        break;
      case kXdShort:
        // As the ANS record reads it: a size of 9 or less is none.
        if (!dnSeen) m_fixedDN = node->resval.rint <= 9 ? 0 : static_cast<uint16_t>(node->resval.rint);
        dnSeen = true;
        break;
      case kXdLong:
        if (!colorSeen) m_savedColor = node->resval.rlong;
        colorSeen = true;
        break;
      default: break;
    }
  }
}

// The chunks point into the buffers of m_legacy and copy nothing. They are usable only as long as
// those nodes exist, and convertLegacyXData empties and refills the list.
CArray<vxNetBauteil::LegacyChunk, const vxNetBauteil::LegacyChunk&> vxNetBauteil::getLegacyChunks() const {
  CArray<LegacyChunk, const LegacyChunk&> chunks;
  for (const vxResbuf* node = m_legacy.Head(); node; node = node->rbnext)
    if (node->restype == kXdBinary && node->resval.rbinary.clen > 0 && node->resval.rbinary.buf)
      chunks.Add(LegacyChunk{node->resval.rbinary.buf, static_cast<size_t>(node->resval.rbinary.clen)});
  return chunks;
}

// The name has to be the one convertLegacyXData puts at the head of m_legacy. The cast is there
// because the helper takes a list that is not const.
size_t vxNetBauteil::getLegacySize() const {
  return GetXDataBinarySize(const_cast<vxResbufList&>(m_legacy), L"Vexaro_12056");
}

// The caller has to provide a buffer of at least size bytes. Any size other than the exact stored
// one returns false and leaves the buffer untouched.
bool vxNetBauteil::readLegacyBlock(void* buffer, size_t size) const {
  if (getLegacySize() != size) return false;
  return ReadXDataBinary(const_cast<vxResbufList&>(m_legacy), size, buffer, L"Vexaro_12056", true);
}

// Looks for up to three old records, notes each one found, writes the new records and then empties
// the noted ones. The result says whether something was read, so it is true even if the save
// failed.
bool vxNetBauteil::convertLegacyXData() {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  CStringArray converted;
  vxResbufList list;
  if (cad->getXData(m_id, list, L"Vexaro") && list.Head() && list.Head()->restype == kXdAppName) {
    readLegacyRecord(list);
    converted.Add(L"Vexaro");
  }
  // The list is used again, and both the search and the copying below run over all of it, so nodes
  // of the previous record have to be gone.
  list.Empty();
  if (cad->getXData(m_id, list, L"Vexaro_12056") && list.Find(kXdBinary)) {
    // m_legacy becomes one application name followed by the binary nodes only. The size, block and
    // chunk methods above work on this copy, not on the drawing.
    m_legacy.Empty();
    m_legacy.AddString(kXdAppName, L"Vexaro_12056");
    for (const vxResbuf* node = list.Head(); node; node = node->rbnext)
      if (node->restype == kXdBinary) m_legacy.AddCopy(node);
    readLegacyXData();
    converted.Add(L"Vexaro_12056");
  }
  const C12056Config* config = GetAwConfig();
  // The name of this record comes from the settings. Without settings, or with an empty name, the
  // step is left out.
  const CString materialApp = config ? config->materialRecordName : CString();
  list.Empty();
  if (!materialApp.IsEmpty() && cad->getXData(m_id, list, materialApp) && list.Head()) {
    // The texts are added behind those m_articleTexts already holds.
    for (const vxResbuf* node = list.Head()->rbnext; node; node = node->rbnext)
      if (node->restype == kXdText) m_articleTexts.Add(NodeText(node));
    converted.Add(materialApp);
  }
  if (converted.IsEmpty()) return false;
  // The old records go only once the new ones are written: a component that cannot be saved
  // keeps them for the next reading.
  if (!saveXData(KindsOf({Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}))) return true;
  for (INT_PTR i = 0; i < converted.GetSize(); ++i) writeEmptyRecord(converted[i]);
  return true;
}

// ---- label references

CString vxNetBauteil::getLabelRef(const CString& kind) const { return LastLabelRef(m_labelIds, kind); }

// Matches are appended to ids; what the caller already has in it stays.
bool vxNetBauteil::getLabelIds(labelIDArray& ids, const CString& kind) const {
  return AppendLabelRefs(m_labelIds, kind, ids);
}

void vxNetBauteil::addLabelRef(const CString& handle, const CString& kind) {
  CADWrapper* cad = Cad();
  if (!cad || handle.IsEmpty() || !cad->isValidObject(handle)) return;
  const labelID id{handle, kind};
  // An entry equal to the new one ends the call before the save, so adding the same label again
  // does not write to the drawing.
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i)
    if (m_labelIds[i] == id) return;
  m_labelIds.Add(id);
  saveMainRecords();
}

void vxNetBauteil::removeLabelRefs(const CString& kind) {
  // The records are written only if an entry was really removed.
  if (RemoveLabelRefsOfKind(m_labelIds, kind)) saveMainRecords();
}

void vxNetBauteil::removeLabelRef(const CString& handle, const CString& kind) {
  // The labels stand in the ftBauteil record alone, so only that one is written.
  if (RemoveLastLabelRef(m_labelIds, handle, kind)) saveXData(KindsOf({Vexaro::ftBauteil}));
}
