// What a write-back may change on drawing elements: their module records of the given kinds and
// their attribute data, each with whether it was there; a failed write-back puts them back.
#pragma once

#include <afx/string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "netframework/vxDbXDataFiler.h"

class vxResbufList;

// Whether the element keeps attribute data of the module (false for an empty handle).
bool ElementHoldsAttributeData(const CString& handle);

class CElementSnapshot {
 public:
  explicit CElementSnapshot(std::vector<Vexaro::FilerType> kinds);
  ~CElementSnapshot();
  CElementSnapshot(const CElementSnapshot&) = delete;
  CElementSnapshot& operator=(const CElementSnapshot&) = delete;

  // Keeps the element's records and attribute data once (an empty handle is ignored).
  void take(const CString& handle);
  // Every element as it was; a record that was not there is removed again (its application
  // alone), attribute data that was not there is left empty.
  void restore();

 private:
  struct Record {
    CString app;
    bool present = false;
    std::unique_ptr<vxResbufList> data;
  };
  struct State {
    std::vector<Record> records;
    bool hadAttributes = false;
    CString attributes;
  };
  std::vector<Vexaro::FilerType> m_kinds;
  std::map<std::wstring, State> m_states;
};
