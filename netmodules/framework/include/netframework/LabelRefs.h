// The small records every module's components share: label references and the type key.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

// A label placed for a component: the label element's handle and the label kind.
// A copy turns a text that is exactly "0" (no object) into the empty text.
struct labelID {
  labelID() = default;
  labelID(const CString& labelHandle, const CString& labelKind) : handle(labelHandle), kind(labelKind) {}
  labelID(const labelID& other) : handle(Clean(other.handle)), kind(Clean(other.kind)) {}
  labelID& operator=(const labelID& other) {
    handle = Clean(other.handle);
    kind = Clean(other.kind);
    return *this;
  }
  bool operator==(const labelID& other) const { return handle == other.handle && kind == other.kind; }

  CString handle;
  CString kind;

 private:
  static CString Clean(const CString& text) { return text == L"0" ? CString() : text; }
};
typedef CArray<labelID, const labelID&> labelIDArray;

// {type code, subtype, 0}: what label and data tables key a component by.
struct vxBauteilTypeKey {
  int32_t type = 0;
  int32_t subType = -1;
  int32_t reserved = 0;
};
