// Project nodes and their attributes with fields, in the text and file form
// of the data trees.
#include "corebase/ProNode.h"

// ---------------------------------------------------------------- CProAttBase

void CProAttBase::setSubStringReset() { m_writer.AddInit(L':'); }
void CProAttBase::setSubString(int value) { m_writer.Add(value); }
void CProAttBase::setSubString(long value) { m_writer.Add(value); }
void CProAttBase::setSubString(double value) { m_writer.Add(value); }
void CProAttBase::setSubString(const wchar_t* value) { m_writer.Add(value); }
void CProAttBase::setSubStringFlush() {
  m_value = m_writer.AddEnd();
  m_writer.AddInit(L':');
}

void CProAttBase::getSubStringReset() { m_reader.GetInit(m_value, L':'); }
bool CProAttBase::getSubStringChecked(int& value, bool bOptional) { return m_reader.GetChecked(value, bOptional); }
bool CProAttBase::getSubStringChecked(double& value, bool bOptional, const vxNumber::Rule& rule) {
  return m_reader.GetChecked(value, bOptional, rule);
}
bool CProAttBase::getSubString(CString& value, bool bOptional) { return m_reader.Get(value, bOptional); }

// ---------------------------------------------------------------- CProNodeBase

CProNodeBase::CProNodeBase(const wchar_t* name) : m_name(name) {}
CProNodeBase::~CProNodeBase() = default;

CProNodeBase* CProNodeBase::AddChild(const wchar_t* name) { return AddChild(new CProNodeBase(name)); }

CProNodeBase* CProNodeBase::AddChild(CProNodeBase* child) {
  if (!child) return nullptr;
  child->m_parent = this;
  m_children.emplace_back(child);
  return child;
}

CProNodeBase* CProNodeBase::findChild(const wchar_t* name, const CProNodeBase* startAfter) const {
  size_t i = 0;
  if (startAfter) {
    while (i < m_children.size() && m_children[i].get() != startAfter) ++i;
    if (i == m_children.size()) return nullptr;
    ++i;
  }
  for (; i < m_children.size(); ++i)
    if (m_children[i]->m_name.Compare(name ? name : L"") == 0) return m_children[i].get();
  return nullptr;
}

bool CProNodeBase::DeleteChild(CProNodeBase* child) {
  for (auto it = m_children.begin(); it != m_children.end(); ++it)
    if (it->get() == child) {
      m_children.erase(it);
      return true;
    }
  return false;
}

CProNodeBase* CProNodeBase::GetChild(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_children.size() ? m_children[index].get() : nullptr;
}

CProAttBase* CProNodeBase::AddAttr(const wchar_t* name, const wchar_t* value) {
  return AddAttr(new CProAttBase(name, value ? value : L""));
}

CProAttBase* CProNodeBase::AddAttr(const wchar_t* name, int value) {
  CString s;
  s.Format(L"%d", value);
  return AddAttr(name, s.GetString());
}

CProAttBase* CProNodeBase::AddAttr(const wchar_t* name, double value) {
  CString s;
  s.Format(L"%.17g", value);
  return AddAttr(name, s.GetString());
}

CProAttBase* CProNodeBase::AddAttr(CProAttBase* attr) {
  if (!attr) return nullptr;
  m_attrs.emplace_back(attr);
  return attr;
}

CProAttBase* CProNodeBase::findAttr(const wchar_t* name) const {
  for (const auto& a : m_attrs)
    if (a->GetName().Compare(name ? name : L"") == 0) return a.get();
  return nullptr;
}

bool CProNodeBase::DeleteAttr(CProAttBase* attr) {
  for (auto it = m_attrs.begin(); it != m_attrs.end(); ++it)
    if (it->get() == attr) {
      m_attrs.erase(it);
      return true;
    }
  return false;
}

CProAttBase* CProNodeBase::GetAttr(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_attrs.size() ? m_attrs[index].get() : nullptr;
}

CNode* CProNodeBase::ToNode() const {
  auto* node = new CNode(m_name);
  for (const auto& a : m_attrs) node->AddLeaf(a->GetName(), a->GetValue());
  for (const auto& c : m_children) node->AddChild(c->ToNode());
  return node;
}

CProNodeBase* CProNodeBase::FromNode(const CNode* node) {
  if (!node) return nullptr;
  auto* pro = new CProNodeBase(node->GetName());
  for (int i = 0; i < node->NrOfLeaves(); ++i) {
    const CLeaf* leaf = node->GetLeaf(i);
    pro->AddAttr(leaf->GetName(), leaf->GetRawData().GetString());
  }
  for (int i = 0; i < node->NrOfChildren(); ++i) pro->AddChild(FromNode(node->GetChild(i)));
  return pro;
}

bool CProNodeBase::WriteToString(CString& text, bool bIndent, bool bNewLines) const {
  std::unique_ptr<CNode> node(ToNode());
  return node->WriteToString(text, true, bIndent, bNewLines, 0, L':');
}

CString CProNodeBase::WriteToString() const {
  CString text;
  WriteToString(text);
  return text;
}

bool CProNodeBase::WriteToFile(const wchar_t* path, bool bIndent, bool bNewLines) const {
  std::unique_ptr<CNode> node(ToNode());
  return node->WriteToFile(path, true, bIndent, bNewLines, 0, L':');
}

CProNodeBase* CProNodeBase::ReadFromString(const wchar_t* text, int bQuiet) {
  std::unique_ptr<CNode> node(TreeItems::ReadFromString(text, bQuiet));
  return node ? FromNode(node.get()) : nullptr;
}

CProNodeBase* CProNodeBase::ReadFromFile(const wchar_t* path, int bQuiet) {
  std::unique_ptr<CNode> node(TreeItems::ReadFromFile(path, bQuiet));
  return node ? FromNode(node.get()) : nullptr;
}
