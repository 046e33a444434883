// Named data trees: nodes with ordered leaves and ordered children.
//
// A leaf holds one text; several values in that text are separated by a
// separator character (':' at every call site). Values written through the
// value setters are escaped so that a value may itself contain the
// separator: "\:" stands for the separator, "\\" for a backslash that would
// otherwise be read as an escape. Any other backslash is literal, so paths
// ("Support\Symbole\") keep their form.
//
// Text form (written by CNode::WriteToString / WriteToFile, read by
// TreeItems):
//
//   Root {
//       VERSION = "1";
//       "Name with blanks" {
//           Leaf = "a:b\\:c";
//       }
//   }
//
// A name is a bare word of [A-Za-z0-9_.-] or a quoted string. Quoted strings
// escape '"', '\' and control characters (\" \\ \n \r \t \uXXXX); every other
// character stands as it is. Files are written as UTF-16LE with a byte-order
// mark, replacing the old file only when the new one is complete; reading
// also accepts UTF-8 (with or without mark). Blanks and line breaks between
// tokens do not matter. Malformed or truncated text is refused as a whole.
#pragma once

#include <memory>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"

#define CB_API __attribute__((visibility("default")))

class CNode;

// A named leaf: one text that holds one value or several separated ones.
class CB_API CLeaf {
 public:
  // With bRaw (the default) `text` is the leaf's whole text; otherwise it is
  // one value and is escaped.
  explicit CLeaf(const wchar_t* name = L"", const wchar_t* text = L"", bool bRaw = true);

  const CString& GetName() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name; }

  // The whole text, separators and escapes included.
  const CString& GetRawData() const { return m_raw; }
  void SetRawData(const wchar_t* text) { m_raw = text; }
  void SetRawData(const CLeaf& other) { m_raw = other.m_raw; }

  // Number of values; an empty text has none.
  int GetValueCount(wchar_t sep = L':') const;

  // The first value (empty when there is none) / replace all by one value.
  CString GetOnlyValue(wchar_t sep = L':') const;
  void SetOnlyValue(const wchar_t* value, wchar_t sep = L':');

  // Value number `index` (from 1); false and `out` empty past the end.
  bool GetValue(int index, CString& out, wchar_t sep = L':') const;
  CString GetValue(int index, wchar_t sep = L':') const;
  // Sets value number `index` (from 1), padding with empty values.
  void SetValue(int index, const wchar_t* value, wchar_t sep = L':');

  // First value as a number; `def` when missing or empty.
  int GetIntLeafValue(int def = 0, wchar_t sep = L':') const;
  double GetDblLeafValue(double def = 0.0, wchar_t sep = L':') const;

  // Reading in order. Each returns false when no value is left. An empty
  // value sets `out` to empty/0 when bSetIfEmpty, else leaves it unchanged.
  bool GetFirstValue(CString& out, bool bSetIfEmpty = true, wchar_t sep = L':') const;
  bool GetFirstValue(int& out, bool bSetIfEmpty = true, wchar_t sep = L':') const;
  bool GetFirstValue(double& out, bool bSetIfEmpty = true, wchar_t sep = L':') const;
  bool GetNextValue(CString& out, bool bSetIfEmpty = true) const;
  bool GetNextValue(int& out, bool bSetIfEmpty = true) const;
  bool GetNextValue(double& out, bool bSetIfEmpty = true) const;

  // Building a multi-value text: InitSetValues, SetFirstValue, SetNextValue
  // ..., ExitSetValues. The text is replaced at ExitSetValues.
  void InitSetValues(wchar_t sep = L':');
  void SetFirstValue(const wchar_t* value);
  void SetFirstValue(int value);
  void SetFirstValue(double value, const wchar_t* format = L"%f");
  void SetNextValue(const wchar_t* value);
  void SetNextValue(int value);
  void SetNextValue(double value, const wchar_t* format = L"%f");
  void ExitSetValues();

  CNode* GetParent() const { return m_parent; }

 private:
  friend class CNode;
  CString m_name;
  CString m_raw;
  CNode* m_parent = nullptr;
  // Read cursor (GetFirstValue/GetNextValue) and value builder.
  mutable size_t m_readPos = 0;
  mutable bool m_readDone = true;
  mutable wchar_t m_readSep = L':';
  wchar_t m_setSep = L':';
  bool m_setting = false;
  std::wstring m_building;
  bool m_buildFirst = true;
};

// A named node owning its leaves and child nodes, in order; it writes and
// reads the text form above.
class CB_API CNode {
 public:
  explicit CNode(const wchar_t* name = L"");
  ~CNode();
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;

  // Deep copy of this node (name, leaves, children); owned by the caller.
  CNode* Clone() const;

  const CString& GetName() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name; }
  CNode* GetParent() const { return m_parent; }

  // --- children
  CNode* AddChild(const wchar_t* name);
  CNode* AddChild(CNode* child);  // takes ownership; null is ignored
  // Next child named `name` after `startAfter` (from the first when null).
  CNode* FindChild(const wchar_t* name, const CNode* startAfter = nullptr, bool bIgnoreCase = false) const;
  // First child named `childName` whose leaf `leafName` has the first value
  // `value`.
  CNode* FindChildByAttributeValue(const wchar_t* childName, const wchar_t* leafName, const wchar_t* value) const;
  // Deletes the child (when bKeep is false) or hands it back to the caller.
  bool DeleteChild(CNode* child, bool bKeep = false);
  CNode* GetFirstChild() const;
  POSITION GetFirstChildPos() const;
  CNode* GetNextChild(POSITION& pos) const;
  int NrOfChildren() const { return static_cast<int>(m_children.size()); }
  CNode* GetChild(int index) const;

  // --- leaves
  CLeaf* AddLeaf(const wchar_t* name, const wchar_t* text, bool bReplace = false);
  CLeaf* AddLeaf(const wchar_t* name, int value, bool bReplace = false);
  CLeaf* AddLeaf(const wchar_t* name, double value, bool bReplace = false);
  CLeaf* AddLeaf(const wchar_t* name, long value, bool bReplace = false);
  CLeaf* AddLeaf(const wchar_t* name, unsigned value, bool bReplace = false);
  CLeaf* AddLeaf(const wchar_t* name, const CString& text, bool bReplace = false) {
    return AddLeaf(name, text.GetString(), bReplace);
  }
  CLeaf* AddLeaf(CLeaf* leaf);  // takes ownership; null is ignored
  CLeaf* FindLeaf(const wchar_t* name, const CLeaf* startAfter = nullptr, bool bIgnoreCase = false) const;
  bool DeleteLeaf(CLeaf* leaf, bool bKeep = false);
  POSITION GetFirstLeafPos() const;
  CLeaf* GetNextLeaf(POSITION& pos) const;
  int NrOfLeaves() const { return static_cast<int>(m_leaves.size()); }
  CLeaf* GetLeaf(int index) const;

  // --- leaf values below this node. `path` names child nodes separated by
  // '\' or '/' (null or empty: this node); `index` counts values from 1.
  CString GetStrLeafValue(const wchar_t* path, const wchar_t* leafName, int index = 1, wchar_t sep = L':',
                          const wchar_t* def = L"") const;
  int GetIntLeafValue(const wchar_t* path, const wchar_t* leafName, int index = 1, wchar_t sep = L':',
                      int def = 0) const;
  double GetDblLeafValue(const wchar_t* path, const wchar_t* leafName, int index = 1, wchar_t sep = L':',
                         double def = 0.0) const;
  // Setters create the path and the leaf when missing.
  void SetStrLeafValue(const wchar_t* path, const wchar_t* leafName, const wchar_t* value, int index = 1,
                       wchar_t sep = L':');
  void SetIntLeafValue(const wchar_t* path, const wchar_t* leafName, int value, int index = 1, wchar_t sep = L':');
  void SetDblLeafValue(const wchar_t* path, const wchar_t* leafName, double value, int index = 1, wchar_t sep = L':');

  // --- text form. bUnicode is kept for callers (files are always written
  // as UTF-16LE); bIndent indents nested items with tabs, bNewLines puts
  // every item on its own line; `level` is the indentation to start with.
  // The separator is that of the leaves' values (texts are kept as they are).
  bool WriteToString(CString& text, bool bUnicode = false, bool bIndent = true, bool bNewLines = true, int level = 0,
                     wchar_t sep = L':') const;
  bool WriteToFile(const wchar_t* path, bool bUnicode = false, bool bIndent = true, bool bNewLines = true,
                   int level = 0, wchar_t sep = L':') const;

  // A node marked as simple XML writes itself and everything below it as
  // XML elements (<name>children and <leaf>value</leaf>) instead.
  void setSimpleXML(bool on = true) { m_simpleXml = on; }
  bool isSimpleXML() const { return m_simpleXml; }

 private:
  CNode* NodeAt(const wchar_t* path, bool create);
  const CNode* NodeAt(const wchar_t* path) const;

  CString m_name;
  CNode* m_parent = nullptr;
  std::vector<std::unique_ptr<CNode>> m_children;
  std::vector<std::unique_ptr<CLeaf>> m_leaves;
  bool m_simpleXml = false;
};

// Readers of the text form. The node returned belongs to the caller. On
// failure they return null (or false, leaving `root` as it was) and keep
// the reason for GetLastError; nothing else is changed. Readers show no
// messages; a file that cannot be read is noted in the log (Logger.h)
// unless bQuiet.
namespace TreeItems {
CB_API CNode* ReadFromString(const wchar_t* text, int bQuiet = 0);
CB_API CNode* ReadFromFile(const wchar_t* path, int bQuiet = 0);
CB_API bool ReadFromString(const wchar_t* text, CNode*& root, int bQuiet = 0);
CB_API bool ReadFromFile(const wchar_t* path, CNode*& root, int bQuiet = 0);
// Reason of the last failed read on this thread ("line 3, column 7: ...").
CB_API CString GetLastError();
}  // namespace TreeItems

// Report data of the print engine: a node with named values and child nodes,
// both in the order added. Numbers keep their value and format besides the
// formatted text.
class CB_API CDataTree {
 public:
  // Keys and formats repeat in every row: they are kept once per tree (its root's texts) and the
  // values refer to them.
  struct Value {
    Value(const CString& key, CString text, const CString& format, bool isNumber = false, double number = 0.0)
        : key(key), text(std::move(text)), isNumber(isNumber), number(number), format(format) {}
    const CString& key;
    CString text;  // the value as shown
    bool isNumber = false;
    double number = 0.0;
    const CString& format;  // printf format of a number ("%.2f")
  };

  explicit CDataTree(const wchar_t* name = L"");
  ~CDataTree();
  CDataTree(const CDataTree&) = delete;
  CDataTree& operator=(const CDataTree&) = delete;

  // Removes every value and child.
  void cleanUp();

  CDataTree* AddChild(const wchar_t* name = L"");
  // A child that shows the values and children of `same` (named as it is) under this node: a row
  // that several tables print alike is kept once. `same` must live as long as the link; the link
  // takes no values of its own.
  CDataTree* AddLink(const CDataTree* same);
  bool AddValue(const wchar_t* key, const wchar_t* text);
  // A text made for the value is taken as it is (no copy).
  bool AddValue(const wchar_t* key, CString&& text);
  bool AddValue(const wchar_t* key, const CString& text);
  bool AddValue(const wchar_t* key, int value);
  bool AddValue(const wchar_t* key, double value, const wchar_t* format);
  // A text put through a format ("%s", "Nr. %s").
  bool AddValue(const wchar_t* key, const wchar_t* text, const wchar_t* format);

  const CString& GetName() const { return *m_name; }
  CDataTree* GetParent() const { return m_parent; }
  int GetChildCount() const { return static_cast<int>(shown().m_children.size()); }
  CDataTree* GetChild(int index) const;
  int GetValueCount() const { return static_cast<int>(shown().m_values.size()); }
  const Value* GetValueAt(int index) const;
  // First value of that key in this node, or null.
  const Value* FindValue(const wchar_t* key) const;
  const Value* FindValueOf(std::wstring_view key) const;
  // The tree whose keys this node's values take (a link's: that of the node it shows). A tree keeps
  // one copy of each key, so within it a key's copy stands for its text.
  const CDataTree* KeysRoot() const { return shown().m_root; }
  // First value whose key is that copy (a key of a value of a node with the same KeysRoot), or null:
  // the value FindValueOf finds for the copy's text.
  const Value* FindValueOfKey(const CString& key) const;
  // Whether a value of that key may stand anywhere below this node: false where the tree it shows
  // (and no tree it links to) was never given the key's text.
  bool MayHoldKey(std::wstring_view key) const;
  // Text of the first value of that key; `def` when there is none.
  CString GetValue(const wchar_t* key, const wchar_t* def = L"") const;
  // The nodes and values added under this node's root since the root's last cleanUp (links count
  // once, not what they show): a measure of the heap the tree holds.
  size_t GetEntryCount() const { return m_root->m_entries; }

  // Whether the layout's page header is used for this node (cleared by
  // builders that print without one).
  bool m_bHeader = true;

 private:
  // A child of `parent`, placed in the root's pool.
  CDataTree(CDataTree* parent, const CString& name);
  const CDataTree& shown() const { return m_same ? *m_same : *this; }
  // The tree's one copy of a key or format (a tree is built on one thread).
  const CString& Shared(const wchar_t* text);
  // Ends the children's lives; their room stays the pool's until the root's cleanUp.
  void DestroyChildren();

  class Pool;
  struct Texts;
  // The root's room for the nodes below it and their lists (made with its texts).
  Pool& pool();

  bool m_linksOut = false;  // of the root: a node of it links to a node of another tree
  CString m_ownName;        // the root's name; a child's is one of the root's texts
  const CString* m_name = &m_ownName;
  CDataTree* m_parent = nullptr;
  CDataTree* m_root = this;
  // The root's keys and formats, and the room of the nodes below it: they live until its cleanUp,
  // which gives the room back at once instead of node by node.
  std::unique_ptr<Texts> m_texts;
  const CDataTree* m_same = nullptr;        // a link: the node whose values and children it shows
  std::pmr::vector<Value> m_values;         // below the root: in the root's room
  std::pmr::vector<CDataTree*> m_children;  // below the root: in the root's room
  size_t m_entries = 0;                     // of the root: see GetEntryCount
};
