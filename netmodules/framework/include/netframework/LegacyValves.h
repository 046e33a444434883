// The balancing valves that older drawings kept in the drawing variables
// "TW_STRV" and "TW_TSTRV": a tree of keyword records (manufacturer, model,
// version, valves with their settings) in corebase's data-tree text form.
#pragma once

#include <vector>

#include <afx/object.h>
#include <afx/string.h>
#include <corebase/DataTree.h>

class CNode;

// Base of the records: a parent link and owned children.
class vxArmaturObjectOld : public CObject {
  DECLARE_DYNCREATE(vxArmaturObjectOld)
 public:
  vxArmaturObjectOld() = default;
  ~vxArmaturObjectOld() override { deleteChildren(); }
  vxArmaturObjectOld(const vxArmaturObjectOld&) = delete;
  vxArmaturObjectOld& operator=(const vxArmaturObjectOld&) = delete;
  // Reads the record from a node; false for a null node or a missing leaf.
  virtual bool read(const CNode* node);
  // Names the node and writes the record's leaves and children into it.
  virtual bool write(CNode* node) const;

  void deleteChildren();
  int getChildCount() const { return static_cast<int>(m_children.size()); }
  vxArmaturObjectOld* getChild(int index) const;

  vxArmaturObjectOld* m_parent = nullptr;

 protected:
  // Attaches the child (before it reads itself) and lets it read the node.
  bool readChild(vxArmaturObjectOld* child, const CNode* node);
  void writeChildren(CNode* node) const;
  // Reads every child node of that name, in order, as a record.
  template <class Record>
  void readChildren(const CNode* node, const wchar_t* name);
  std::vector<vxArmaturObjectOld*> m_children;
};

// The valve values of a balancing or thermostatic balancing valve.
class vxARMATUR : public vxArmaturObjectOld {
  DECLARE_DYNCREATE(vxARMATUR)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  virtual void copyFrom(const vxARMATUR& other);

  CString m_articleNumber;
  CString m_text2;
  int m_dn = 0;
  double m_maxTemperature = 0.0;
  double m_value5 = 0.0;
  double m_maxDeltaP = 0.0;
  double m_value7 = 0.0;
  double m_kvs = 0.0;

 protected:
  void writeValues(CNode* node) const;
};

// Balancing valve: kv values ("KVW") and settings ("KVE").
class vxArmaturSTRV : public vxARMATUR {
  DECLARE_DYNCREATE(vxArmaturSTRV)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  int getPairCount() const;
  // kv and setting text of pair i (from 0); false when both are empty.
  bool getPair(int index, double& kv, CString& setting) const;

  CString m_kvValues;
  CString m_settings;
};

// One setting of a thermostatic balancing valve.
class vxTSTRVEinstellung : public vxArmaturObjectOld {
  DECLARE_DYNCREATE(vxTSTRVEinstellung)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  int getPairCount() const;
  // kv and temperature of pair i; false when both are 0.
  bool getPair(int index, double& kv, double& temperature) const;

  double m_value1 = 0.0;
  double m_value2 = 0.0;
  CString m_kvValues;
  CString m_temperatures;
};

class vxArmaturTSTRV : public vxARMATUR {
  DECLARE_DYNCREATE(vxArmaturTSTRV)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  vxTSTRVEinstellung* getSetting(int index) const { return static_cast<vxTSTRVEinstellung*>(getChild(index)); }
};

// A version ("Ausführung") holding its valves.
class vxArmaturenAusf : public vxArmaturObjectOld {
  DECLARE_DYNCREATE(vxArmaturenAusf)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  CString m_name;
};

class vxARMATURENModell : public vxArmaturObjectOld {
  DECLARE_DYNCREATE(vxARMATURENModell)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  CString m_name;
  int m_value = -1;
};

class vxArmaturenHersteller : public vxArmaturObjectOld {
  DECLARE_DYNCREATE(vxArmaturenHersteller)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  CString m_name;
  CString m_mmd;
};

class vxArmaturenContainer : public vxArmaturObjectOld {
  DECLARE_DYNCREATE(vxArmaturenContainer)
 public:
  bool read(const CNode* node) override;
  bool write(CNode* node) const override;
  // Reads the drawing variable of that name; true for a missing or empty
  // one (nothing to load), false for a text that is not such a tree.
  bool load(const CString& variableName);
};

template <class Record>
void vxArmaturObjectOld::readChildren(const CNode* node, const wchar_t* name) {
  for (const CNode* c = node->FindChild(name); c; c = node->FindChild(name, c)) readChild(new Record, c);
}

vxArmaturenContainer& GetLegacyStrvContainer();
vxArmaturenContainer& GetLegacyTstrvContainer();
