// A plain in-memory host of a scheme's storeys and risers for the tests: it
// keeps the records in arrays, notes the names and moves it is told about,
// and refuses moves of project elements when asked to.
#pragma once

#include <vector>

#include "VexaroKDUI/SgFiler.h"

class CMemoryHost : public CSgFilerOr {
 public:
  SG::tStorey& GetStorey(int index) override { return storeys[index]; }
  SG::tStrangData& GetStrangData(int index) override { return risers[index]; }
  int GetStoreyCount() override { return int(storeys.GetSize()); }
  int GetStrangCount() override { return int(risers.GetSize()); }
  void SetModified(int value) override { modified = value; }
  void InsertStorey(int index) override { storeys.InsertAt(index, SG::tStorey()); }
  void RemoveStorey(int index) override { storeys.RemoveAt(index); }
  void InsertStrang(int index) override { risers.InsertAt(index, SG::tStrangData()); }
  void RemoveStrang(int index) override { risers.RemoveAt(index); }
  int MoveSymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) override {
    moves.push_back({from, to});
    return refuseMoves ? 0 : 1;
  }
  void SetStoreyName(int index, const CString& name) override { storeyNames.push_back({index, name}); }
  void SetStrangName(int, const CString&) override {}

  CArray<SG::tStorey> storeys;
  CArray<SG::tStrangData> risers;
  int modified = 0;
  bool refuseMoves = false;
  std::vector<std::pair<SG::tSymbolPos, SG::tSymbolPos>> moves;
  std::vector<std::pair<int, CString>> storeyNames;
};

// A new document over its own memory host, with storeys and risers made
// through the document (default names, keys and entries).
struct CHostedScheme {
  CMemoryHost host;
  CSgFiler filer;
  explicit CHostedScheme(SG::ENetType net, int storeys = 0, int risers = 0) {
    filer.SetOrImplPtr(&host);
    filer.New(net);
    for (int i = 0; i < storeys; ++i) filer.InsertStorey(i);
    for (int i = 0; i < risers; ++i) filer.InsertStrang(i);
  }
};
