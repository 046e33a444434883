// The records a heating component keeps in its element's extended data (BT, ANS, MAT, TS), the
// old "Vexaro" record and its conversion, and the label references.
#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/RecordReading.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

// One bit per record kind for m_newerKinds. The mask keeps the shift within 32 bits, so kinds
// whose numbers differ by 32 would share a bit.
uint32_t KindBit(Vexaro::FilerType kind) { return 1u << (static_cast<uint32_t>(kind) & 31u); }

CADWrapper::enModuletype ModuleType() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// A node without a string gives an empty text, so the callers need no null check.
CString NodeText(const vxResbuf* node) { return node->resval.rstring ? CString(node->resval.rstring) : CString(); }

}  // namespace

void vxNetBauteil::saveMainRecords() { saveXData(ComponentRecordKinds()); }

// Writes one record: the version first, then the fields of the kind the filer stands for.
// readXData reads the same fields by position, so a change of order, type or number here needs the
// same change there and a new version to tell the layouts apart.
bool vxNetBauteil::writeBauteilXData(vxDbXDataFiler& filer) {
  filer.writeInt32(kRecordVersion);
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      // Holds the place of the component number, which the reader discards anyway.
      filer.writeInt32(0);
      filer.writeInt32(m_savedColor);
      filer.writeInt32(static_cast<int32_t>(m_labelIds.GetSize()));
      for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i) {
        filer.writeHandle(m_labelIds[i].handle);
        filer.writeString(m_labelIds[i].kind);
      }
      // No linked element: the null handle "0" (a drawing file keeps no empty handle).
      filer.writeHandle(m_linkedHandle.IsEmpty() ? CString(L"0") : m_linkedHandle);
      filer.writeString(m_name);
      break;
    case Vexaro::ftAnschluss:
      // The DN passes through a signed 16-bit field and is cast back on reading, so large values
      // survive: 40000 is stored as -25536 and comes back as 40000.
      filer.writeInt16(static_cast<int16_t>(m_givenDN));
      // Follows from the DN itself. The reader consumes it only to stay in step with the fields
      // behind it.
      filer.writeBool(m_givenDN != 0);
      filer.writeInt32(getAnschlussCount());
      for (int i = 0; i < getAnschlussCount(); ++i) filer.writeString(m_anschluesse[i]->text);
      break;
    case Vexaro::ftMaterial:
      filer.writeString(m_dataSetName);
      filer.writeString(m_mmdFileName);
      filer.writeString(m_dataSetNumber);
      filer.writeInt32(static_cast<int32_t>(m_materialStrings.GetSize()));
      for (INT_PTR i = 0; i < m_materialStrings.GetSize(); ++i) filer.writeString(m_materialStrings[i]);
      break;
    case Vexaro::ftTeilstrecke:
      if (const HzSectionValues* v = m_sectionValues) {
        // The first two values are not kept. The zeros hold their places, since the reader fetches
        // seven floats in a row.
        filer.writeFloat(0.0f);
        filer.writeFloat(0.0f);
        for (int i = 2; i < 7; ++i) filer.writeFloat(v->values[i]);
        for (int i = 0; i < 3; ++i) filer.writeInt16(v->shorts[i]);
        filer.writeInt32(0);
        filer.writeFloat(v->values[7]);
      }
      break;
    default: break;
  }
  return filer.status();
}

// Reads one record into the members; false means no usable version, a field that could not be read
// or a count that does not match. Fields are mostly stored as they arrive, so a record that breaks
// off can leave the earlier ones already changed.
bool vxNetBauteil::readXData(vxDbXDataFiler& filer) {
  int32_t v = 0;
  if (!filer.readInt32(v) || v <= 0) return false;
  m_readVersion = v;
  // A newer record is still read with the layout known here, as far as that goes. Its kind is
  // remembered so that saveXData leaves it alone.
  if (v > kRecordVersion) {
    // Saving keeps the record as it is: this layout would lose what a newer one wrote.
    m_newerKinds |= KindBit(filer.filerType());
    vxReportUtil* reports = GetCurrentNetReports();
    // The flag is set only once a report list has taken the message. Without a list the next newer
    // record tries again.
    if (!m_newerVersionReported && reports) {
      ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Fehler"),
               TranslateModuleText(L"Die Daten der Elemente dieser Zeichnung wurden mit höherer "
                                   L"Versionsnummer gespeichert.\nDas Abspeichern dieses Projekts kann zu "
                                   L"Datenverlust führen!"),
               {.component = this});
      m_newerVersionReported = true;
    }
  }
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      if (!filer.readInt32(m_number)) return false;
      m_number = 0;  // numbers are given at each calculation
      if (!filer.readInt32(m_savedColor)) return false;
      m_labelIds.RemoveAll();
      // Before version 5 a component had a single label handle without a kind, kept only if its
      // element still exists. Later versions store a counted list of handle and kind.
      if (v < 5) {
        CString handle;
        if (!filer.readHandle(handle)) return false;
        if (Cad() && Cad()->isValidObject(handle)) m_labelIds.Add(labelID{handle, CString()});
      } else {
        int32_t n = 0;
        if (!ReadRecordCount(filer, 2, n)) return false;
        for (int32_t i = 0; i < n; ++i) {
          labelID id;
          if (!filer.readHandle(id.handle) || !filer.readTextOrHandle(id.kind)) return false;
          m_labelIds.Add(id);
        }
      }
      if (!filer.readHandle(m_linkedHandle) || !filer.readString(m_name)) return false;
      if (m_linkedHandle == L"0") m_linkedHandle.Empty();
      // A name that merely repeats the text of the technical data is not kept as the component's
      // own.
      if (m_tecData && !m_name.IsEmpty() && m_name == GetHzTecDataText(m_tecData)) m_name.Empty();
      // The link is marked only if the other element still exists in the drawing, and not for
      // pipes. The handle itself is kept either way.
      if (!m_linkedHandle.IsEmpty() && !m_linked && !isRohr() && Cad() && Cad()->isValidObject(m_linkedHandle))
        m_linked = 1;
      break;
    }
    case Vexaro::ftAnschluss: {
      int16_t dn = 0;
      bool given = false;
      if (!filer.readInt16(dn)) return false;
      m_givenDN = static_cast<uint16_t>(dn);
      if (!filer.readBool(given)) return false;
      int32_t n = 0;
      // The texts belong to connections by position, so a record with a different number of
      // connections is rejected.
      if (!ReadRecordCount(filer, 1, n) || n != getAnschlussCount()) return false;
      // Collected first and assigned only when complete: a record that ends early leaves the
      // connections' old texts as they were.
      CStringArray texts;
      for (int32_t i = 0; i < n; ++i) {
        CString text;
        if (!filer.readString(text)) return false;
        texts.Add(text);
      }
      for (int32_t i = 0; i < n; ++i) m_anschluesse[i]->text = texts[i];
      break;
    }
    case Vexaro::ftMaterial: {
      if (!filer.readString(m_dataSetName) || !filer.readString(m_mmdFileName) || !filer.readString(m_dataSetNumber))
        return false;
      int32_t n = 0;
      if (!ReadRecordCount(filer, 1, n)) return false;
      m_materialStrings.RemoveAll();
      for (int32_t i = 0; i < n; ++i) {
        CString text;
        if (!filer.readString(text)) return false;
        m_materialStrings.Add(text);
      }
      break;
    }
    case Vexaro::ftTeilstrecke: {
      HzSectionValues* s = m_sectionValues;
      // Without section values there is nowhere to put the fields, so the rest of the record stays
      // unread and this is no error.
      if (!s) break;
      for (int i = 0; i < 7; ++i)
        if (!ReadFiniteFloat(filer, s->values[i])) return false;
      for (int i = 0; i < 3; ++i) {
        if (!filer.readInt16(s->shorts[i])) return false;
        // As soon as read: a record that ends early keeps a first short that reads back the same.
        if (i == 0 && s->shorts[0] < 1) s->shorts[0] = 100;
      }
      int32_t ignored = 0;
      if (!filer.readInt32(ignored) || !ReadFiniteFloat(filer, s->values[7])) return false;
      break;
    }
    default: break;
  }
  return filer.status();
}

// Loads the requested kinds and returns whether anything was found. The order matters: the current
// records come first, the old record is tried only if there are none, and in Revit the parameter
// values are read last, on top of both.
bool vxNetBauteil::loadXData(const vxFilerTypeArray& kinds) {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  int read = 0;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    vxResbufList list;
    if (!cad->getXData(m_id, list, GetXDataAppName(kinds[i]))) continue;
    vxDbXDataFiler filer(kinds[i], &list);
    readXData(filer);
    // A record counts as soon as it is present, whatever readXData returned. The old record is
    // therefore not converted over an element that already has a current one.
    ++read;
  }
  if (read == 0 && convertOldXData()) ++read;
  if (IsRevitHost() && readParameterValues()) ++read;
  return read > 0;
}

// Writes the requested kinds within one transaction. False means no CAD or at least one record
// that could not be written.
bool vxNetBauteil::saveXData(const vxFilerTypeArray& kinds) {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  CProjectTransaction transaction(kTransactionCommit, false);
  if (m_tecData)
    cad->storeObjectStringVariable(ModuleType(), GetLastTecTypeVariable(),
                                   m_tecData->getTypeText() + m_tecData->getSubtypeText(), 4, m_id);
  bool ok = true;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    // Rewriting a record of a newer version in this layout would drop the fields it has beyond it.
    if (m_newerKinds & KindBit(kinds[i])) continue;
    vxResbufList list;
    // Extended data begins with the name of the application it belongs to; the fields follow
    // behind it.
    list.AddString(kXdAppName, GetXDataAppName(kinds[i]));
    vxDbXDataFiler filer(kinds[i], &list);
    writeBauteilXData(filer);
    // A failure is remembered, but the remaining kinds are still written.
    if (!cad->setXData(m_id, list)) ok = false;
  }
  transaction.end(kTransactionCommit, 1);
  return ok;
}

// Takes the old record apart by type and position, since its fields carry no names: the first
// three texts, the first two handles, the first short and the first long have a meaning, later
// ones are ignored. Binary nodes are gathered in m_scratch and decoded at the end.
void vxNetBauteil::readOldRecord(const vxResbufList& list) {
  CADWrapper* cad = Cad();
  const auto valid = [cad](const CString& handle) { return cad && !handle.IsEmpty() && cad->isValidObject(handle); };
  int texts = 0;
  int handles = 0;
  // onlyLinked stays true if the record holds nothing of use but its first handle. What that
  // handle refers to is then decided below.
  bool dnSeen = false, colorSeen = false, onlyLinked = true;
  m_scratch.Empty();
  m_scratch.AddString(kXdAppName, L"Vexaro");
  // Starts behind the head, which is the application name.
  for (const vxResbuf* node = list.Head() ? list.Head()->rbnext : nullptr; node; node = node->rbnext) {
    switch (node->restype) {
      case kXdText: {
        const CString text = NodeText(node);
        // An empty text still uses up its position. The texts "A", "", "B" set the name to A and
        // the data set number to B and leave the data set name unchanged.
        if (texts == 0 && !text.IsEmpty()) m_name = text;
        if (texts == 1 && !text.IsEmpty()) m_dataSetName = text;
        if (texts == 2 && !text.IsEmpty()) m_dataSetNumber = text;
        ++texts;
        onlyLinked = false;
        break;
      }
      case kXdHandle: {
        const CString handle = NodeText(node);
        if (handles == 0) {
          m_linkedHandle = handle;
        } else if (handles == 1) {
          onlyLinked = false;
          if (valid(handle)) m_labelIds.Add(labelID{handle, CString()});
        }
        ++handles;
        break;
      }
      case kXdShort:
        if (!dnSeen) m_givenDN = static_cast<uint16_t>(node->resval.rint);
        dnSeen = true;
        onlyLinked = false;
        break;
      case kXdLong:
        if (!colorSeen) m_savedColor = node->resval.rlong;
        colorSeen = true;
        onlyLinked = false;
        break;
      case kXdBinary:
        m_scratch.AddCopy(node);
        onlyLinked = false;
        break;
      default: break;
    }
  }
  // A link to an element that no longer exists is dropped before the checks below rely on it.
  if (!valid(m_linkedHandle)) m_linkedHandle.Empty();
  vxNetTecManager* store = GetTecManager();
  // Tells a component's element from a label: its block name must be known to the store of
  // technical data.
  const auto namesTecData = [cad, store](const CString& handle) {
    return cad && store && !handle.IsEmpty() && store->findTecData(cad->getBlockName(handle)) != nullptr;
  };
  if (onlyLinked && !m_linkedHandle.IsEmpty()) {
    if (namesTecData(m_linkedHandle)) {
      m_linked = 1;
    } else {
      // Not a component's element: the handle was the label's.
      if (m_labelIds.IsEmpty()) m_labelIds.Add(labelID());
      // The handle moves from the link to the first label entry, which was created just above if
      // there was none.
      m_labelIds[0].handle = m_linkedHandle;
      m_linkedHandle.Empty();
    }
  } else if (!m_labelIds.IsEmpty() && m_linkedHandle.IsEmpty() && namesTecData(m_labelIds[0].handle)) {
    // The reverse case: there is no link, but the label handle names a component's element. It
    // becomes the link, and the label list is emptied.
    m_linkedHandle = m_labelIds[0].handle;
    m_labelIds.RemoveAll();
  }
  if (m_scratch.Find(kXdBinary)) readLegacyXData();
}

// Converts the two old records, the component's and the material's, independently of each other,
// empties those it has read and then saves the result in the current layout. Once that is saved,
// loadXData finds the current records and does not come here again.
bool vxNetBauteil::convertOldXData() {
  CADWrapper* cad = Cad();
  if (!cad) return false;
  bool converted = false;
  vxResbufList list;
  if (cad->getXData(m_id, list, L"Vexaro") && list.Head()) {
    converted = true;
    readOldRecord(list);
    writeEmptyRecord(L"Vexaro");
  }
  const CString materialApp = GetHzOldMaterialRecordName();
  // The list is used for both records; the nodes of the first must not mix with the second.
  list.Empty();
  if (!materialApp.IsEmpty() && cad->getXData(m_id, list, materialApp) && list.Head()) {
    converted = true;
    for (const vxResbuf* node = list.Head()->rbnext; node; node = node->rbnext)
      if (node->restype == kXdText) m_materialStrings.Add(NodeText(node));
    writeEmptyRecord(materialApp);
  }
  if (converted) saveMainRecords();
  return converted;
}

// ---- label references

CString vxNetBauteil::getLabelRef(const CString& kind) const { return LastLabelRef(m_labelIds, kind); }

void vxNetBauteil::addLabelId(const CString& handle, const CString& kind) {
  m_labelIds.Add(labelID{handle, kind});
  saveMainRecords();
}

// Moves the entries to be kept to the front and cuts off the rest. Of the kinds a, b, a, removing
// a leaves b at index 0 and a size of 1. The order of the remaining labels is preserved.
void vxNetBauteil::removeLabelIds(const CString& kind) {
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i)
    if (m_labelIds[i].kind != kind) m_labelIds[kept++] = m_labelIds[i];
  m_labelIds.SetSize(kept);
  saveMainRecords();
}

// Removes the first entry that matches in both handle and kind. Only the BT record holds labels,
// so only that one is written; without a match nothing is saved.
void vxNetBauteil::removeLabelId(const CString& handle, const CString& kind) {
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i) {
    if (m_labelIds[i].handle != handle || m_labelIds[i].kind != kind) continue;
    m_labelIds.RemoveAt(i);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    saveXData(kinds);
    // Ends here because the removal has shifted the later entries and the size.
    return;
  }
}

// The result replaces the previous content of ids; false means there is no label of this kind.
bool vxNetBauteil::getLabelIdsByName(const CString& kind, labelIDArray& ids) const {
  ids.RemoveAll();
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i)
    if (m_labelIds[i].kind == kind) ids.Add(m_labelIds[i]);
  return ids.GetSize() > 0;
}
