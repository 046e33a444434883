#include "SavedResults.h"

#include <afx/textfile.h>
#include <arx/arx.h>
#include <cadcommon/Handles.h>
#include <cadcommon/VexaroVars.h>
#include <corebase/DataTree.h>

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <vector>

#include "BatchLog.h"

namespace vxbatch {

namespace {

// The index of the closing quote of the quoted text opened at `open` (n when it is not closed);
// a backslash escapes the character after it.
int QuoteEnd(const wchar_t* t, int n, int open) {
  int i = open + 1;
  for (; i < n && t[i] != L'"'; ++i)
    if (t[i] == L'\\') ++i;
  return i;
}

// The part of the stored tree's text that holds the root's child `key` ("KEY { ... }"), found by
// following quotes and braces; empty when the root has no such child written so (a leaf of that
// name, a quoted name): the whole text is read then.
CString ChildText(const CString& text, const CString& key) {
  const wchar_t* t = text.GetString();
  const int n = text.GetLength(), k = key.GetLength();
  int depth = 0;
  for (int i = 0; i < n; ++i) {
    const wchar_t c = t[i];
    if (c == L'"') {
      i = QuoteEnd(t, n, i);
      continue;
    }
    if (c == L'{') ++depth;
    if (c == L'}') --depth;
    if (depth != 1 || i + k > n || wcsncmp(t + i, key.GetString(), k) != 0) continue;
    if (i > 0 && !(iswspace(t[i - 1]) || t[i - 1] == L'{' || t[i - 1] == L'}' || t[i - 1] == L';')) continue;
    int open = i + k;
    while (open < n && iswspace(t[open])) ++open;
    if (open >= n || t[open] != L'{' || open == i + k) continue;
    // Its closing brace.
    int inner = 0;
    for (int j = open; j < n; ++j) {
      if (t[j] == L'"') {
        j = QuoteEnd(t, n, j);
        continue;
      }
      if (t[j] == L'{') ++inner;
      if (t[j] == L'}' && --inner == 0) return text.Mid(i, j - i + 1);
    }
    return CString();
  }
  return CString();
}

}  // namespace

int CheckSavedResults(const CString& listing, AcDbDatabase* db, const CString& drawing,
                      std::initializer_list<SavedResultKind> kinds) {
  CStringArray lines;
  if (!afx::ReadTextLines(listing, lines)) return Fail(L"cannot read " + listing);
  struct Expected {
    CString handle;
    const SavedResultKind* kind;
    double value;
  };
  std::vector<Expected> expected;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    CString row = lines[i];
    row.Trim();
    const int colon = row.Find(L':');
    if (colon < 0) continue;
    for (const SavedResultKind& kind : kinds) {
      const CString line(kind.line), prefix(kind.valuePrefix);
      CString value = row.Mid(colon + 1).Trim();
      if (row.Left(line.GetLength()) != line || value.Left(prefix.GetLength()) != prefix) continue;
      expected.push_back(
          {row.Mid(line.GetLength(), colon - line.GetLength()), &kind, _wtof(value.Mid(prefix.GetLength()))});
      break;
    }
  }
  if (expected.empty()) return Fail(L"the sizing listing holds no element to check");
  if (!db) return Fail(L"cannot read the saved drawing back: " + drawing);
  VEXAROVARS vars(db);
  std::vector<int> counts(kinds.size(), 0);
  for (const Expected& e : expected) {
    const AcDbObjectId id = objIdFromHandleString(e.handle, db);
    CString text;
    if (id.isNull() || !vars.get(L"VX_ATTR_DATA", text, VST_OBJECT, id))
      return Fail(L"the saved drawing holds no attribute data at " + e.handle);
    // The value is the first field of its leaf, in a compressed tree as in an expanded one: the tree
    // is read as stored, of it the key's child alone where its part of the text is found.
    const CString child = ChildText(text, e.kind->key);
    std::unique_ptr<CNode> tree(TreeItems::ReadFromString(child.IsEmpty() ? text : L"\"\" { " + child + L" }", 1));
    const CNode* node = tree ? tree->FindChild(e.kind->key) : nullptr;
    if (!node) return Fail(L"the saved drawing lacks " + CString(e.kind->key) + L" at " + e.handle);
    const double value = node->GetDblLeafValue(nullptr, L"value", 1, L':', -1.0);
    if (std::fabs(value - e.value) > e.kind->tolerance) {
      CString why;
      why.Format(L"%s at %s: %g in the saved drawing, %g in the listing", e.kind->key, e.handle.GetString(), value,
                 e.value);
      return Fail(why);
    }
    ++counts[static_cast<size_t>(e.kind - kinds.begin())];
  }
  CString done = L"Ergebnisse der gespeicherten Zeichnung geprüft: ";
  size_t k = 0;
  for (const SavedResultKind& kind : kinds) {
    CString part;
    part.Format(L"%s%d %s", k ? L", " : L"", counts[k], kind.name);
    done += part;
    ++k;
  }
  Say(done);
  return 0;
}

}  // namespace vxbatch
