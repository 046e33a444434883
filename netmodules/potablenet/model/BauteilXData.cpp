// The records a component keeps in its element's extended data (component, connections,
// material, section values), their versions, old records and the label references.
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/RecordReading.h>
#include <netframework/vxReportUtil.h>

#include "ModelLinks.h"
#include "ModuleText.h"
#include "netmodel/SectionValues.h"
#include "netframework/model/NetModel.h"
#include "potablenet/C1988Config.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }

uint32_t KindBit(Vexaro::FilerType kind) { return 1u << (static_cast<uint32_t>(kind) & 31u); }

// Two values that layouts before version 4 wrote ahead of their own.
void SkipOldPrefix(vxDbXDataFiler& filer, int32_t version) {
  if (version >= 4) return;
  int32_t dropped = 0;
  filer.readInt32(dropped);
  filer.readInt32(dropped);
}

// Whether the values are those of a new section (or there are none): nothing to store.
bool SectionValuesAreDefault(const SectionValues* v) {
  if (!v) return true;
  const SectionValues d;
  return v->apparatusLoss == d.apparatusLoss && v->maxVelocity == d.maxVelocity && v->reserved == d.reserved &&
         v->simultaneity == d.simultaneity && v->bends45 == d.bends45 && v->bends90 == d.bends90 &&
         v->buildingType == d.buildingType && v->pipeRunIndex == d.pipeRunIndex && v->storeyIndex == d.storeyIndex &&
         v->roomIndex == d.roomIndex && v->noRValueSizing == d.noRValueSizing && v->sectionNumber == d.sectionNumber;
}

}  // namespace

void vxNetBauteil::saveMainRecords() { saveXData(ComponentRecordKinds()); }

// The label references live in the component record: where the element holds every main record
// as written or read, that record alone is written again.
void vxNetBauteil::saveLabelRecord() {
  uint32_t main = 0;
  for (Vexaro::FilerType kind : kComponentRecordKinds) main |= KindBit(kind);
  if ((m_storedKinds & main) != main) {
    saveXData(ComponentRecordKinds());
    return;
  }
  // Every label added writes it: the list is made once.
  static const vxFilerTypeArray component = [] {
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    return kinds;
  }();
  saveXData(component);
}

bool vxNetBauteil::writeBauteilXData(vxDbXDataFiler& filer) {
  filer.writeInt32(kRecordVersion);
  switch (filer.filerType()) {
    case Vexaro::ftBauteil:
      filer.writeInt32(0);
      filer.writeInt32(m_previousColor);
      filer.writeInt32(static_cast<int32_t>(m_labelIds.GetSize()));
      for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i) {
        filer.writeHandle(m_labelIds[i].handle);
        filer.writeString(m_labelIds[i].kind);
      }
      filer.writeString(m_name);
      break;
    case Vexaro::ftAnschluss:
      filer.writeInt32(m_dimension.DN);
      filer.writeBool(m_dimension.set);
      filer.writeInt32(getAnschlussCount());
      for (int i = 0; i < getAnschlussCount(); ++i) filer.writeString(m_anschluesse[i]->text);
      break;
    case Vexaro::ftMaterial: {
      const Extras& extra = readExtras();
      filer.writeString(extra.dataSetName);
      filer.writeString(extra.mmdFileName);
      filer.writeString(extra.dataSetNumber);
      filer.writeInt32(static_cast<int32_t>(extra.partsListTexts.GetSize()));
      for (INT_PTR i = 0; i < extra.partsListTexts.GetSize(); ++i) filer.writeString(extra.partsListTexts[i]);
      break;
    }
    case Vexaro::ftTeilstrecke:
      if (const SectionValues* v = m_sectionValues) {
        filer.writeInt32(v->bends45);
        filer.writeInt32(v->bends90);
        filer.writeFloat(v->apparatusLoss);
        filer.writeFloat(v->maxVelocity);
        filer.writeFloat(v->simultaneity);
        filer.writeFloat(v->reserved);
        filer.writeInt32(v->buildingType);
        filer.writeInt32(v->pipeRunIndex);
        filer.writeInt32(v->storeyIndex);
        filer.writeInt32(v->roomIndex);
        filer.writeBool(v->noRValueSizing);
        filer.writeInt32(v->sectionNumber);
      }
      break;
    default: break;
  }
  return filer.status();
}

// The component's record read from its extended data, field by field.
bool vxNetBauteil::readXData(vxDbXDataFiler& filer) {
  int32_t v = 0;
  if (!filer.readInt32(v)) return false;
  // A connection record whose second value is the dimension's set flag was written without its
  // version: its first value is the DN and the rest follows the layout of version 4 on. It is read
  // so, said, and written whole with the calculated DN at the next save (never taken as newer).
  const int32_t first = v;
  const bool unversioned = filer.filerType() == Vexaro::ftAnschluss && filer.peekNextGroup() == kXdShort;
  if (unversioned) {
    v = 4;
    // One text for every element, so that the list folds them; the report names the element.
    const CString text = Translate(L"Der Datensatz ") + GetXDataAppName(Vexaro::ftAnschluss) +
                         Translate(
                             L" hat keine Versionsangabe; sein erster Wert wurde als DN gelesen, die übrigen "
                             L"Werte wie ab Version 4.");
    AddModelReport(kReportWarning, kLevelFirst, Translate(L"Datensatz ohne Versionsangabe"), text, this);
  }
  m_readVersion = v;
  if (v > kRecordVersion) {
    m_newerKinds |= KindBit(filer.filerType());
    if (!m_newerVersionReported &&
        AddModelReport(kReportError, kLevelFirst, Translate(L"Daten mit aktuellerer Versionsnummer gefunden"),
                       Translate(L"Die Daten der Elemente dieser Zeichnung wurden mit höherer Versionsnummer "
                                 L"gespeichert.\nDas Abspeichern dieses Projekts kann zu Datenverlust führen!"),
                       nullptr))
      m_newerVersionReported = true;
  }
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      filer.readInt32(m_number);
      filer.readInt32(m_previousColor);
      m_labelIds.RemoveAll();
      if (v < 5) {
        CString handle;
        if (filer.readHandle(handle) && Cad() && Cad()->isValidObject(handle))
          m_labelIds.Add(labelID{handle, CString()});
      } else {
        // A count below 0 or beyond the values that follow ends the record.
        int32_t n = 0;
        if (!ReadRecordCount(filer, 2, n)) return false;
        for (int32_t i = 0; i < n && filer.status(); ++i) {
          labelID id;
          if (filer.readHandle(id.handle) && filer.readTextOrHandle(id.kind)) m_labelIds.Add(id);
        }
      }
      if (v > 2) filer.readString(m_name);
      if (m_tecData && !m_name.IsEmpty() && m_name == GetTecDataDesignation(m_tecData)) m_name.Empty();
      break;
    }
    case Vexaro::ftAnschluss: {
      SkipOldPrefix(filer, v);
      int32_t dn = unversioned ? first : m_dimension.DN;
      if (unversioned || filer.readInt32(dn)) m_dimension.DN = dn;
      filer.readBool(m_dimension.set);
      const int count = getAnschlussCount();
      if (v > 3) {
        int32_t n = 0;
        if (!ReadRecordCount(filer, 1, n)) return false;
        // A list longer than the connections gives its first texts; the last text read fills the rest.
        CString last;
        for (int32_t i = 0; i < n && filer.status(); ++i) {
          CString text;
          if (!filer.readString(text)) break;
          if (i < count) {
            m_anschluesse[i]->text = text;
            last = text;
          }
        }
        if (n < count && filer.status())
          for (int i = n; i < count; ++i) m_anschluesse[i]->text = last;
      } else {
        CString joined;
        if (!filer.readString(joined)) break;
        int start = 0;
        for (int i = 0; i < count; ++i) {
          const int end = joined.Find(L';', start);
          const CString part = end < 0 ? joined.Mid(start) : joined.Mid(start, end - start);
          if (part.IsEmpty()) break;
          m_anschluesse[i]->text = part;
          if (end < 0) break;
          start = end + 1;
        }
      }
      break;
    }
    case Vexaro::ftMaterial: {
      SkipOldPrefix(filer, v);
      if (v > 2) {
        // Read over the texts held so far: a text the record lacks stays as it was.
        const Extras& held = readExtras();
        CString name = held.dataSetName, mmd = held.mmdFileName, number = held.dataSetNumber;
        filer.readString(name);
        filer.readString(mmd);
        filer.readString(number);
        setExtraText(&Extras::dataSetName, name);
        setExtraText(&Extras::mmdFileName, mmd);
        setExtraText(&Extras::dataSetNumber, number);
      }
      if (v > 3) {
        int32_t n = 0;
        if (!ReadRecordCount(filer, 1, n)) return false;
        if (m_extras) m_extras->partsListTexts.RemoveAll();
        for (int32_t i = 0; i < n && filer.status(); ++i) {
          CString text;
          if (filer.readString(text)) extras().partsListTexts.Add(text);
        }
      }
      break;
    }
    case Vexaro::ftTeilstrecke: {
      SkipOldPrefix(filer, v);
      if (SectionValues* s = m_sectionValues) {
        filer.readInt32(s->bends45);
        filer.readInt32(s->bends90);
        // A real that is not finite is read over: the value stays as it was.
        ReadFiniteFloat(filer, s->apparatusLoss);
        ReadFiniteFloat(filer, s->maxVelocity);
        ReadFiniteFloat(filer, s->simultaneity);
        ReadFiniteFloat(filer, s->reserved);
        filer.readInt32(s->buildingType);
        filer.readInt32(s->pipeRunIndex);
        filer.readInt32(s->storeyIndex);
        filer.readInt32(s->roomIndex);
        filer.readBool(s->noRValueSizing);
        filer.readInt32(s->sectionNumber);
      }
      break;
    }
    default: break;
  }
  return filer.status();
}

bool vxNetBauteil::loadXData(const vxFilerTypeArray& kinds) {
  int read = 0;
  vxResbufList list;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
    list.Empty();
    if (!Cad()->getXData(m_id, list, GetXDataAppName(kinds[i]))) continue;
    m_storedKinds |= KindBit(kinds[i]);
    vxDbXDataFiler filer(kinds[i], &list);
    // A record without its version group (or cut short) is not taken whole: said, not kept silently.
    if (!readXData(filer) || !filer.status())
      AddModelReport(kReportWarning, kLevelFirst, Translate(L"Unvollständige Daten"),
                     Translate(L"Ein Datensatz der erweiterten Daten des Elements ist unvollständig oder ohne "
                               L"Versionsangabe; seine Werte wurden nicht oder nur teilweise übernommen (") +
                         GetXDataAppName(kinds[i]) + L").",
                     this);
    ++read;
  }
  if (read == 0 && convertLegacyXData()) ++read;
  bool parameters = false;
  if (IsRevitHost()) parameters = readParameterValues();
  return read > 0 || parameters;
}

bool vxNetBauteil::appendRecord(Vexaro::FilerType kind, vxResbufList& list) {
  list.AddString(kXdAppName, GetXDataAppName(kind));
  // Section values as a new section has them are not repeated at every component: the record is
  // removed (its name alone) and reads back as those values.
  if (kind == Vexaro::ftTeilstrecke && SectionValuesAreDefault(m_sectionValues)) return false;
  vxDbXDataFiler filer(kind, &list);
  writeBauteilXData(filer);
  return true;
}

bool vxNetBauteil::saveXData(const vxFilerTypeArray& kinds) {
  // The element's records belong to the drawn pipe, not to its pieces.
  if (m_virtualOrigin) return true;
  if (m_tecData) {
    Cad()->storeObjectStringVariable(CADWrapper::MODULE_TRINKWASSER, GetLastTecTypeVariable(),
                                     GetTecDataTypeText(m_tecData), 4, m_id);
  }
  // The records go to the element in one write; where it is refused, kind by kind, so that the
  // kinds that can be written still are.
  vxResbufList all;
  for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
    if (!(m_newerKinds & KindBit(kinds[i]))) appendRecord(kinds[i], all);
  bool failed = false;
  if (all.Head() && !Cad()->setXData(m_id, all)) {
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i) {
      if (m_newerKinds & KindBit(kinds[i])) continue;
      vxResbufList list;
      const bool removal = !appendRecord(kinds[i], list);
      if (!Cad()->setXData(m_id, list) && !removal) failed = true;
    }
  }
  if (failed) {
    m_storedKinds = 0;
    loadXData(kinds);
  } else {
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
      if (!(m_newerKinds & KindBit(kinds[i]))) m_storedKinds |= KindBit(kinds[i]);
  }
  WriteLabelAttributeData(this);
  return !failed;
}

bool vxNetBauteil::convertLegacyXData() {
  int converted = 0;
  vxResbufList list;
  static const CString kLegacyApp(L"Vexaro");
  if (Cad()->getXData(m_id, list, kLegacyApp)) {
    list.Rewind();
    if (!list.Head() || !list.Head()->rbnext) return false;
    converted = 1;
    CString texts[3];
    int textCount = 0;
    bool handleSeen = false, dnSeen = false, colorSeen = false;
    for (vxResbuf* node = list.Head()->rbnext; node; node = node->rbnext) {
      switch (node->restype) {
        case kXdText:
          if (textCount < 3) texts[textCount++] = node->resval.rstring ? node->resval.rstring : L"";
          break;
        case kXdHandle:
          if (!handleSeen) {
            handleSeen = true;
            const CString handle = node->resval.rstring ? node->resval.rstring : L"";
            m_labelIds.RemoveAll();
            if (Cad()->isValidObject(handle)) m_labelIds.Add(labelID{handle, CString()});
          }
          break;
        case kXdShort:
          if (!dnSeen) {
            dnSeen = true;
            m_dimension.DN = node->resval.rint;
            m_dimension.set = node->resval.rint > 0;
          }
          break;
        case kXdLong:
          if (!colorSeen) {
            colorSeen = true;
            m_previousColor = node->resval.rlong;
          }
          break;
        default: break;
      }
    }
    if (textCount > 0) m_name = texts[0];
    if (textCount > 1) setExtraText(&Extras::dataSetName, texts[1]);
    if (textCount > 2) setExtraText(&Extras::dataSetNumber, texts[2]);
    writeEmptyRecord(L"Vexaro");
  }
  list.Empty();
  if (Cad()->getXData(m_id, list, L"Vexaro_1988") && list.Find(kXdBinary)) {
    vxResbufList& legacy = extras().legacyData;
    legacy.Empty();
    legacy.AddString(kXdAppName, L"Vexaro_1988");
    for (vxResbuf* node = list.Head(); node; node = node->rbnext)
      if (node->restype == kXdBinary) legacy.AddCopy(node);
    readLegacyXData();
    writeEmptyRecord(L"Vexaro_1988");
    ++converted;
  }
  list.Empty();
  const C1988Config* settings = GetModuleSettings();
  const CString partsListApp = settings ? settings->billOfMaterialKey : CString();
  if (!partsListApp.IsEmpty() && Cad()->getXData(m_id, list, partsListApp)) {
    for (vxResbuf* node = list.Head(); node; node = node->rbnext)
      if (node->restype == kXdText && node->resval.rstring) extras().partsListTexts.Add(CString(node->resval.rstring));
    writeEmptyRecord(partsListApp);
    ++converted;
  }
  if (converted > 0) saveMainRecords();
  return converted > 0;
}

void vxNetBauteil::reloadPipeData() {
  if (!isRohr()) return;
  loadXData(ComponentRecordKinds());
  ApplyPipeMaterialEntry(this);
}

// ---- label references

CString vxNetBauteil::getLabelRef(const CString& kind) const { return LastLabelRef(m_labelIds, kind); }

bool vxNetBauteil::getLabelIds(labelIDArray& ids, const CString& kind) const {
  for (INT_PTR i = m_labelIds.GetSize() - 1; i >= 0; --i)
    if (m_labelIds[i].kind == kind) ids.Add(m_labelIds[i]);
  return ids.GetSize() > 0;
}

void vxNetBauteil::addLabelRef(const CString& handle, const CString& kind) {
  if (!Cad()->isValidObject(handle)) return;
  for (INT_PTR i = 0; i < m_labelIds.GetSize(); ++i)
    if (m_labelIds[i].handle == handle && m_labelIds[i].kind == kind) return;
  m_labelIds.Add(labelID{handle, kind});
  saveLabelRecord();
}

void vxNetBauteil::setLabelIds(const labelIDArray& ids) {
  m_labelIds.RemoveAll();
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) m_labelIds.Add(ids[i]);
  saveMainRecords();
}

void vxNetBauteil::removeLabelRefs(const CString& kind) {
  bool removed = false;
  for (INT_PTR i = m_labelIds.GetSize() - 1; i >= 0; --i) {
    if (m_labelIds[i].kind != kind) continue;
    m_labelIds.RemoveAt(i);
    removed = true;
  }
  if (removed) saveLabelRecord();
}

void vxNetBauteil::removeLabelRef(const CString& handle, const CString& kind) {
  if (hasCopySource()) {
    m_copySource->removeLabelRef(handle, kind);
    return;
  }
  for (INT_PTR i = m_labelIds.GetSize() - 1; i >= 0; --i) {
    if (m_labelIds[i].kind != kind || m_labelIds[i].handle != handle) continue;
    m_labelIds.RemoveAt(i);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    saveXData(kinds);
    return;
  }
}
