// The report dictionary of a drawing: reports filed and erased per key, and
// its DXF form.
#include "base3d/objects/VxReportDict.h"

#include <algorithm>
#include <cfloat>
#include <string_view>
#include <utility>

#include "arx/dbdict.h"
#include "base3d/objects/vxDxfSequence.h"

ARX_DEFINE_CLASS_EX(
    VxReportDict, AcDbObject, []() -> AcRxObject* { return new VxReportDict; }, L"VXREPORTDICT", L"base3d", 0, true)

const wchar_t* VxReportDict::kDictName = L"VX_REPORTS";

bool VxReport::hasPosition() const { return !position.isEqualTo(VxReportDict::noPosition()); }

AcGePoint3d VxReportDict::noPosition() { return AcGePoint3d(DBL_MAX, DBL_MAX, DBL_MAX); }

VxReportDict* VxReportDict::getInstance(AcDbDatabase* db, AcDb::OpenMode mode) {
  if (!db) return nullptr;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObjectId id;
  bool found = nod->getAt(kDictName, id) == Acad::eOk;
  nod->close();
  VxReportDict* dict = nullptr;
  if (found) {
    if (acdbOpenObject(dict, id, mode) != Acad::eOk) return nullptr;
    return dict;
  }
  if (mode != AcDb::kForWrite) return nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) return nullptr;
  dict = new VxReportDict;
  if (nod->setAt(kDictName, dict, id) != Acad::eOk) {
    delete dict;
    dict = nullptr;
  }
  nod->close();
  return dict;  // new and open for write
}

VxReportDict::Entry* VxReportDict::find(const VxReportKey& key) {
  for (auto& e : m_entries)
    if (e.key == key) return &e;
  return nullptr;
}

const VxReportDict::Entry* VxReportDict::find(const VxReportKey& key) const {
  for (const auto& e : m_entries)
    if (e.key == key) return &e;
  return nullptr;
}

Acad::ErrorStatus VxReportDict::eraseReports(const VxReportKey& key, int option) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (!(it->key == key)) continue;
    if (option == 1)
      m_entries.erase(it);
    else
      it->reports.clear();
    return Acad::eOk;
  }
  return Acad::eOk;
}

VxReportIds::VxReportIds(const AcDbObjectIdArray& ids) {
  if (!ids.empty()) addRun(std::make_shared<const AcDbObjectIdArray>(ids));
}

void VxReportIds::addRun(Run run) {
  if (!run || run->empty()) return;
  m_size += run->size();
  m_runs.push_back(std::move(run));
}

AcDbObjectIdArray VxReportIds::toArray() const {
  AcDbObjectIdArray ids;
  ids.reserve(m_size);
  forEach([&](const AcDbObjectId& id) { ids.push_back(id); });
  return ids;
}

Acad::ErrorStatus VxReportDict::addReport(const VxReportKey& key, const CString& title, const CString& text, int kind,
                                          const AcDbObjectIdArray& ids, const AcGePoint3d& position) {
  return addReport(key, CSharedString(title), CSharedString(text), kind, VxReportIds(ids), position);
}

Acad::ErrorStatus VxReportDict::addReport(const VxReportKey& key, const CSharedString& title, const CSharedString& text,
                                          int kind, VxReportIds ids, const AcGePoint3d& position) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  Entry* e = find(key);
  if (!e) {
    m_entries.push_back({key, {}});
    e = &m_entries.back();
  }
  e->reports.push_back({title, text, kind, std::move(ids), position});
  return Acad::eOk;
}

Acad::ErrorStatus VxReportDict::addReport(const VxReportKey& key, const CString& title, const CString& text, int kind,
                                          const AcGePoint3d& position, const AcDbObjectId& id) {
  AcDbObjectIdArray ids;
  if (!id.isNull()) ids.push_back(id);
  return addReport(key, title, text, kind, ids, position);
}

std::vector<VxReportKey> VxReportDict::getKeys() const {
  std::vector<VxReportKey> keys;
  for (const auto& e : m_entries) keys.push_back(e.key);
  return keys;
}

std::vector<VxReport> VxReportDict::getReports(const VxReportKey& key) const {
  std::vector<VxReport> reports;
  const Entry* e = find(key);
  if (!e) return reports;
  reports.reserve(e->reports.size());
  for (const Kept& k : e->reports) reports.push_back({k.title, k.text, k.kind, k.ids.toArray(), k.position});
  return reports;
}

int VxReportDict::numReports(const VxReportKey& key) const {
  const Entry* e = find(key);
  return e ? static_cast<int>(e->reports.size()) : 0;
}

namespace {

// A kept text of printable ASCII but the caret goes out as its bytes (as writeText would write
// it); any other through writeText.
void WriteKeptText(AcDbDxfFiler* f, int code, const CSharedString& s) {
  std::string_view chars;
  if (s.narrowChars(chars) && std::all_of(chars.begin(), chars.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F && c != '^';
      })) {
    f->writeAscii(code, chars);
    return;
  }
  vxDxfSequence::writeText(f, code, s);
}

}  // namespace

void VxReportDict::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbObject::dxfOutFields(f);
  f->writeSubclassMarker(L"VxReportDict");
  f->writeInt32(90, static_cast<std::int32_t>(m_entries.size()));
  for (const auto& e : m_entries) {
    vxDxfSequence::writeText(f, 1, e.key.title);
    f->writeInt32(91, e.key.group);
    f->writeInt32(92, static_cast<std::int32_t>(e.reports.size()));
    for (const auto& r : e.reports) {
      WriteKeptText(f, 2, r.title);
      WriteKeptText(f, 3, r.text);
      f->writeInt32(93, r.kind);
      f->writePoint3d(10, r.position);
      f->writeInt32(94, static_cast<std::int32_t>(r.ids.size()));
      r.ids.forEach([f](const AcDbObjectId& id) { f->writeObjectId(330, id); });
    }
  }
}

bool VxReportDict::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() != L"VxReportDict") return AcDbObject::dxfInGroup(f, g);
  if (g.code != 100) m_dxfIn.push_back(g);
  return true;
}

Acad::ErrorStatus VxReportDict::dxfInEnd(AcDbDxfFiler* f) {
  if (!m_dxfIn.empty()) {
    vxDxfSequence s(f, m_dxfIn);
    m_entries.clear();
    int n = s.integer(90);
    for (int k = 0; k < n && s.ok(); ++k) {
      Entry e;
      e.key.title = s.text(1);
      e.key.group = s.integer(91);
      int m = s.integer(92);
      for (int j = 0; j < m && s.ok(); ++j) {
        Kept r;
        r.title = s.text(2);
        r.text = s.text(3);
        r.kind = s.integer(93);
        r.position = s.point(10);
        int count = s.integer(94);
        AcDbObjectIdArray ids;
        for (int i = 0; i < count && s.ok(); ++i) ids.push_back(s.id(330));
        r.ids = VxReportIds(ids);
        e.reports.push_back(std::move(r));
      }
      m_entries.push_back(std::move(e));
    }
    m_dxfIn.clear();
  }
  return AcDbObject::dxfInEnd(f);
}
