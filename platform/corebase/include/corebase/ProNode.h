// Project nodes: a named node with named attributes and child nodes, both
// in the order added. An attribute value may hold several fields, written
// and read in call order with the sub-string functions (':'-separated, as
// CVxSubStr). The text and file forms are those of the data trees
// (DataTree.h): attributes are written as leaves.
#pragma once

#include <memory>
#include <vector>

#include "afx/string.h"
#include "corebase/DataTree.h"
#include "corebase/SubStr.h"

// A named attribute whose value may hold several fields.
class CB_API CProAttBase {
 public:
  explicit CProAttBase(const wchar_t* name = L"", const wchar_t* value = L"") : m_name(name), m_value(value) {}

  const CString& GetName() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name; }
  const CString& GetValue() const { return m_value; }
  void SetValue(const wchar_t* value) { m_value = value; }

  // Writing fields: setSubStringReset, setSubString ..., setSubStringFlush
  // (which makes them the value).
  void setSubStringReset();
  void setSubString(int value);
  void setSubString(long value);
  void setSubString(double value);
  void setSubString(const wchar_t* value);
  void setSubString(const CString& value) { setSubString(value.GetString()); }
  void setSubStringFlush();

  // Reading fields: getSubStringReset, then getSubString until false. An
  // empty field sets empty, or leaves the value unchanged when bOptional.
  // Numbers are read checked (CVxSubStr::GetChecked): a refused field leaves
  // the value unchanged and is kept in getSubStringRefusals().
  void getSubStringReset();
  bool getSubString(CString& value, bool bOptional = false);
  bool getSubStringChecked(int& value, bool bOptional = false);
  bool getSubStringChecked(double& value, bool bOptional = false, const vxNumber::Rule& rule = vxNumber::Rule::Any());
  const std::vector<CVxSubStr::Refused>& getSubStringRefusals() const { return m_reader.Refusals(); }

 private:
  CString m_name;
  CString m_value;
  CVxSubStr m_writer;
  CVxSubStr m_reader;
};

// A named node owning its attributes and child nodes, in order; converts to
// and from a data-tree node.
class CB_API CProNodeBase {
 public:
  explicit CProNodeBase(const wchar_t* name = L"");
  virtual ~CProNodeBase();
  CProNodeBase(const CProNodeBase&) = delete;
  CProNodeBase& operator=(const CProNodeBase&) = delete;

  const CString& GetName() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name; }
  CProNodeBase* GetParent() const { return m_parent; }

  CProNodeBase* AddChild(const wchar_t* name);
  CProNodeBase* AddChild(CProNodeBase* child);  // takes ownership
  CProNodeBase* findChild(const wchar_t* name, const CProNodeBase* startAfter = nullptr) const;
  bool DeleteChild(CProNodeBase* child);
  int NrOfChildren() const { return static_cast<int>(m_children.size()); }
  CProNodeBase* GetChild(int index) const;

  CProAttBase* AddAttr(const wchar_t* name, const wchar_t* value);
  CProAttBase* AddAttr(const wchar_t* name, int value);
  CProAttBase* AddAttr(const wchar_t* name, double value);
  CProAttBase* AddAttr(CProAttBase* attr);  // takes ownership
  CProAttBase* findAttr(const wchar_t* name) const;
  bool DeleteAttr(CProAttBase* attr);
  int NrOfAttrs() const { return static_cast<int>(m_attrs.size()); }
  CProAttBase* GetAttr(int index) const;

  // Text and file forms; files are written as UTF-16LE, replacing the old
  // file only when complete. The flags are those of CNode::WriteToFile.
  bool WriteToString(CString& text, bool bIndent = true, bool bNewLines = true) const;
  CString WriteToString() const;
  bool WriteToFile(const wchar_t* path, bool bIndent = true, bool bNewLines = true) const;
  // New tree owned by the caller, or null (reason in TreeItems::GetLastError).
  static CProNodeBase* ReadFromString(const wchar_t* text, int bQuiet = 0);
  static CProNodeBase* ReadFromFile(const wchar_t* path, int bQuiet = 0);

  // Conversions to and from data trees; new trees belong to the caller.
  CNode* ToNode() const;
  static CProNodeBase* FromNode(const CNode* node);

 private:
  CString m_name;
  CProNodeBase* m_parent = nullptr;
  std::vector<std::unique_ptr<CProAttBase>> m_attrs;
  std::vector<std::unique_ptr<CProNodeBase>> m_children;
};
