// Test CAD wrapper that keeps extended data per handle and application name,
// marker points with their positions, and element-bound text variables.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "StubCadWrapper.h"
#include "netframework/vxResbufList.h"

class XDataWrapper : public StubCadWrapper {
 public:
  struct Point {
    CString handle;
    vxBasePoint3d position;
  };

  int hostType = 1;
  int hostTypeCalls = 0;
  int getXDataCalls = 0;
  int setXDataCalls = 0;
  std::vector<Point> points;  // on the layer "VEXARO"
  std::vector<CString> deleted;
  std::vector<CString> registered;
  std::map<std::pair<CString, CString>, CString> objectVariables;

  int getHostType() override {
    ++hostTypeCalls;
    return hostType;
  }
  bool registerAppName(const CString& name) override {
    registered.push_back(name);
    return true;
  }

  // Stores a record; a record holding only its application name removes it.
  bool setXData(const CString& handle, vxResbufList& data) override {
    // Counted before the checks, so rejected and removing calls count too.
    ++setXDataCalls;
    vxResbuf* head = data.Head();
    if (!head || head->restype != 1001) return false;
    const CString app = head->resval.rstring;
    auto key = std::make_pair(handle, app);
    // Removing a record that was never stored also returns true.
    if (!head->rbnext) {
      m_records.erase(key);
      return true;
    }
    auto copy = std::make_unique<vxResbufList>();
    for (vxResbuf* n = head; n; n = n->rbnext) copy->AddCopy(n);
    // Replaces and frees an earlier record under the same key, so a pointer obtained from record()
    // before this no longer points to a live list.
    m_records[key] = std::move(copy);
    return true;
  }

  bool getXData(const CString& handle, vxResbufList& data, const CString& app) override {
    ++getXDataCalls;
    auto it = m_records.find(std::make_pair(handle, app));
    // On a miss the caller's list keeps its contents; it is emptied only once a record is found.
    if (it == m_records.end()) return false;
    data.Empty();
    for (vxResbuf* n = it->second->Head(); n; n = n->rbnext) data.AddCopy(n);
    return true;
  }

  bool hasRecord(const CString& handle, const CString& app) const {
    return m_records.count(std::make_pair(handle, app)) != 0;
  }
  // Returns the stored list itself, not a copy: edits change what getXData returns later.
  vxResbufList* record(const CString& handle, const CString& app) {
    auto it = m_records.find(std::make_pair(handle, app));
    return it == m_records.end() ? nullptr : it->second.get();
  }

  bool selectObjects(const CString& mode, CStringArray& handles, const CStringList& layers, const CStringList& types,
                     const CString&) override {
    // Cleared before the filter check, so a refused selection also leaves no handles.
    handles.RemoveAll();
    if (mode != L"X" || layers.GetCount() != 1 || layers.GetHead() != L"VEXARO" || types.GetCount() != 1 ||
        types.GetHead() != L"POINT")
      return false;
    for (const Point& p : points) handles.Add(p.handle);
    return handles.GetSize() > 0;
  }
  bool getObjectPosition(const CString& handle, vxBasePoint3d& point) override {
    for (const Point& p : points) {
      if (p.handle == handle) {
        point = p.position;
        return true;
      }
    }
    return false;
  }
  // Only logs the handle; points and records stay, so a deleted marker can still be selected.
  bool deleteObject(const CString& handle) override {
    deleted.push_back(handle);
    return true;
  }

  int storeObjectStringVariable(enModuletype, CString name, CString value, int saveKind,
                                const CString& owner) override {
    // Only kind 4 is stored; other kinds return 0 and leave the map unchanged.
    if (saveKind != 4) return 0;
    objectVariables[std::make_pair(owner, name)] = value;
    return 1;
  }
  int getObjectStringVariable(enModuletype, CString name, CString& value, int saveKind, const CString& owner) override {
    auto it = objectVariables.find(std::make_pair(owner, name));
    if (saveKind != 4 || it == objectVariables.end()) return 0;
    value = it->second;
    return 1;
  }

 private:
  std::map<std::pair<CString, CString>, std::unique_ptr<vxResbufList>> m_records;
};
