// Root of the network model: identity in the drawing, number, owner, walk and
// calculation marks, and the records each object keeps in the extended data
// of its drawing element.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include "netframework/vxDbXDataFiler.h"

typedef CArray<Vexaro::FilerType, Vexaro::FilerType> vxFilerTypeArray;

// The records of a component: the component, its connections and its
// material (kinds 2, 8 and 9), in the order they are written.
inline constexpr Vexaro::FilerType kComponentRecordKinds[] = {Vexaro::ftBauteil, Vexaro::ftAnschluss,
                                                              Vexaro::ftMaterial};
vxFilerTypeArray ComponentRecordKinds();

// Base of every object of the network model; its id is the handle of its drawing element.
class vxNetObject : public CObject {
  DECLARE_DYNCREATE(vxNetObject)

 public:
  vxNetObject();
  ~vxNetObject() override;

  void Serialize(CArchive& ar) override;
  void AssertValid() const override;

  virtual void setVisited(bool visited);
  virtual bool isVisited() const;
  virtual bool isCalculated() const;
  virtual void setCalculated(bool calculated);
  virtual int32_t calculate();
  virtual int32_t transferConnectionData();
  virtual bool loadXData(const vxFilerTypeArray& kinds);
  virtual bool loadXDataKind(Vexaro::FilerType kind);
  virtual bool saveXData(const vxFilerTypeArray& kinds);
  virtual bool saveXDataKind(Vexaro::FilerType kind);
  virtual bool resetXData(const vxFilerTypeArray& kinds);
  virtual bool removeXData(const vxFilerTypeArray& kinds, int unused = 0);
  virtual bool copyXDataFrom(const vxFilerTypeArray& kinds, vxNetObject* source);
  virtual bool readXData(vxDbXDataFiler& filer);
  virtual bool writeXData(vxDbXDataFiler& filer);
  virtual bool resetFromFiler(vxDbXDataFiler& filer);

  const CString& getId() const { return m_id; }
  void setId(const CString& id) { m_id = id; }
  vxNetObject* getOwner() const { return m_owner; }
  void setOwner(vxNetObject* owner) { m_owner = owner; }
  int32_t getNumber() const { return m_number; }
  void setNumber(int32_t number) { m_number = number; }

 protected:
  // Writes a record holding only its application name on the element: that removes the record.
  bool writeEmptyRecord(const CString& appName) const;

  vxNetObject* m_owner = nullptr;
  bool m_visited = false;
  bool m_calculated = false;
  int32_t m_number = 0;
  int32_t m_recordVersion = 1;
  int32_t m_readVersion = 0;
  CString m_id;
  CString m_text2;
};

// The application name of a record kind ("VX_TW_BT" ...), empty for kinds
// without a name. The text is the thread's own, kept until the module's net code changes.
const CString& GetXDataAppName(Vexaro::FilerType kind);
// Appends the eight names (GEO, BT, TS, FW, AN, SD, ANS, MAT); returns the count.
int ListXDataAppNames(CStringList& names);
// Registers every name in the drawing; true.
bool RegisterXDataAppNames();

// Registry from application name to a registered object.
class CXDataAppNames : public CMapStringToOb {
 public:
  CXDataAppNames();
  ~CXDataAppNames() override;
  CRuntimeClass* lookupRuntimeClass(const CString& name) const;
};

CXDataAppNames& GetXDataAppNames();
