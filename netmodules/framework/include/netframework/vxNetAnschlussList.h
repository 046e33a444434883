// The connection records of one component, owned: access by index with bounds checks, the
// components joined to them, the open ones, and their points. Each module's component keeps one.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/vxBaseGeometry.h>

#include "netframework/ConnectionRecords.h"
#include "netframework/vxNetAnschluss.h"

class vxNetBauteil;

class vxNetAnschlussList {
 public:
  vxNetAnschlussList() = default;
  ~vxNetAnschlussList() { clear(); }
  vxNetAnschlussList(const vxNetAnschlussList&) = delete;
  vxNetAnschlussList& operator=(const vxNetAnschlussList&) = delete;

  int count() const { return static_cast<int>(m_records.GetSize()); }
  // The record at the index; null out of range.
  vxNetAnschluss* at(int index) const { return index >= 0 && index < count() ? m_records[index] : nullptr; }
  // Puts a record at an index (the one there is deleted); false out of range.
  bool set(int index, vxNetAnschluss* record) {
    if (index < 0 || index >= count()) return false;
    if (m_records[index] != record) delete m_records[index];
    m_records[index] = record;
    return true;
  }
  // Appends a record (ignored when null); the list owns it.
  void add(vxNetAnschluss* record) {
    if (record) m_records.Add(record);
  }
  // The component joined at the index; false when out of range or open.
  bool connected(int index, vxNetBauteil*& component) const {
    const vxNetAnschluss* r = at(index);
    if (!r || !r->connected) return false;
    component = r->connected;
    return true;
  }
  bool setConnected(int index, vxNetBauteil* component) { return JoinConnectionRecord(m_records, index, component); }
  // The index of the record joined to the component; -1 for none or null.
  int findTo(const vxNetBauteil* component) const { return component ? IndexOfJoinedRecord(m_records, component) : -1; }
  int connectedCount() const { return JoinedRecordCount(m_records); }
  // Deletes the records joined to nothing; the others keep their order.
  void removeOpen() {
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) {
      if (m_records[i]->connected)
        m_records[kept++] = m_records[i];
      else
        delete m_records[i];
    }
    m_records.SetSize(kept);
  }
  void clear() {
    for (INT_PTR i = 0; i < m_records.GetSize(); ++i) delete m_records[i];
    m_records.RemoveAll();
  }
  // Appends the element's connection records whose names match the pattern, each with the flow
  // side -1 (not determined yet).
  void loadFromElement(const CString& id, const wchar_t* pattern) {
    CADWrapper* cad = CadInterface::Get();
    if (!cad || id.IsEmpty()) return;
    vxNetAnschlussPtrArray records;
    const bool ok = cad->getConnectionRecords(id, pattern, 1, records);
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
      if (!records[i]) continue;
      if (!ok) {
        delete records[i];
        continue;
      }
      records[i]->flowDirection = -1;
      m_records.Add(records[i]);
    }
    m_records.FreeExtra();
  }

  // Points: of connection 0 (else the zero point), of connection 1 (else of 0), the mean of all,
  // the middle of 0 and 1 (the point of 0 without a connection 1).
  vxBasePoint3d firstPoint() const { return FirstRecordPoint(m_records); }
  vxBasePoint3d secondPoint() const { return SecondRecordPoint(m_records); }
  vxBasePoint3d meanPoint() const {
    const int n = count();
    if (n == 0) return {0.0, 0.0, 0.0};
    vxBasePoint3d sum{0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
      sum.x += m_records[i]->position.x;
      sum.y += m_records[i]->position.y;
      sum.z += m_records[i]->position.z;
    }
    return {sum.x / n, sum.y / n, sum.z / n};
  }
  vxBasePoint3d middleOfFirstTwo() const { return MiddleOfFirstTwoRecords(m_records); }
  void addToExtents(vxBaseExtents& box) const { AddRecordPoints(m_records, box); }

 private:
  vxNetAnschlussRecords m_records;
};
