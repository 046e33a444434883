// Run-time records of a drawing run: the connection records of a drawn
// symbol (its block's connection points and the lines drawn to them), and
// the symbol chains, the ordered runs of symbols and risers that one pipe
// passes through. None of them is stored in a scheme file.
#pragma once

#include <memory>
#include <vector>

#include "VexaroKDUI/ConnTypes.h"
#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"
#include "cadcommon/Curves.h"

namespace SG {

// A connection of a drawn symbol: pipe-type bits (1024 serves any pipe
// type), the connection point, the line drawn to it, and up to two
// sub-connections.
struct KDUI_API tAttrConn {
  int Id = 0;
  int PipeType = 0;
  AcDbObjectId AttrId;
  AcGePoint3d Pos;
  CString Tag;
  tLineSeg Line;      // its id is the drawn connection line
  int Connected = 0;  // a line is drawn to it
  int NeedsLine = 1;  // the point wants a connection line
  // The short stub drawn at the point (its ends are the sub-connections).
  int HasStub = 0;
  int StubVertical = 0;
  AcDbObjectId StubLine;
  double Values[6] = {};
  int Ints[4] = {};
  std::unique_ptr<tAttrConn> Sub[2];

  tAttrConn() = default;
  tAttrConn(const tAttrConn& other);
  tAttrConn& operator=(const tAttrConn& other);

  void Fill(const ConnTypes::tAttrData& data);
  // In the state: 1 free, 0 connected, -1 any.
  bool InState(int state) const { return state < 0 || (state == 1) == (Connected == 0); }
  // The sub-connection in the state nearest to p; without sub-connections
  // this record when it is in the state; else null.
  tAttrConn* GetLine(const AcGePoint3d& p, int state);
};

// The connections of a drawn symbol with the pipe types whose chains
// claimed it.
struct KDUI_API tAttrConnList {
  int Claimed = 0;
  std::vector<std::unique_ptr<tAttrConn>> Records;

  bool HasKind(int bits) const { return (Claimed & bits) != 0; }
  void Claim(int bits) { Claimed |= bits; }
  tAttrConn* FindNearest(int pipeType, BOOL allowAny, const AcGePoint3d& p, int state);
  tAttrConn* GetRecord(int pipeType, BOOL create);
  // A record of the same pipe type without attribute takes the point.
  tAttrConn* Add(const ConnTypes::tAttrData& data);
  tAttrConn* AddNew(int pipeType);
  tAttrConn* FindByTag(const wchar_t* tag);
  tAttrConn* FindById(int id, bool create);
  tAttrConn* FindByLine(const AcDbObjectId& line);
  // The record of the same id that has no line yet takes the data; else the
  // record of the same line is answered as it is; else a new record.
  tAttrConn* Merge(const tAttrConn& data);
};

// One element of a chain: a symbol or a riser entry of one storey.
struct KDUI_API tSymbolEntity {
  enum { KindSymbol = 1, KindRiser = 2 };
  int Kind = 0;
  const tSymbol* Symbol = nullptr;
  const tStrang* Riser = nullptr;
  std::unique_ptr<tSymbolDrawData> Aux;  // owned, never copied
  BOOL Inactive = 0;
  // A pipe piece made for this element (copied with it).
  std::unique_ptr<tSection> OwnSection;

  tSymbolEntity() = default;
  tSymbolEntity(const tSymbolEntity& other)
      : Kind(other.Kind),
        Symbol(other.Symbol),
        Riser(other.Riser),
        Inactive(other.Inactive),
        OwnSection(other.OwnSection ? std::make_unique<tSection>(*other.OwnSection) : nullptr) {}
  tSymbolEntity& operator=(const tSymbolEntity& other);

  bool IsActive() const { return !Inactive && (Symbol || Riser); }
  void SetActive(bool active) { Inactive = !active; }
  // Storey and riser of the element (empty for an element without either).
  tStrangPos GetPos() const;
};

struct KDUI_API tSymbolChain {
  int PipeType = 0;
  CArray<tSymbolEntity> Entities;
  int PipesPos = -1;  // unset
  BOOL Distribution = 0;
  BOOL SubChain = 0;
  BOOL DeviceChain = 0;
  BOOL PairRun = 0;
  int LoopMode = 0;
  CString Name;
  int Tag = 0;
  int Depth = 0;
  double FixedHeight;  // the largest double: not set
  const tSymbol* MainSymbol = nullptr;

  explicit tSymbolChain(int pipeType = 0);

  int GetCount() const { return int(Entities.GetSize()); }
  void AddSymbol(const tSymbol* symbol, BOOL atEnd);
  void AddRiser(const tStrang* riser, BOOL atEnd);
  // The index where the symbol belongs by the drawing order of positions.
  int InsertIndex(const tSymbol* symbol) const;
  void InsertSymbolInOrder(const tSymbol* symbol);

  // Searches from `start` (-1 with `reverse`: from the last element); index
  // or -1. A start outside the elements throws the invalid-argument exception.
  int FindEntity(BOOL inactiveValue, int kind, int start, BOOL reverse) const;
  int IndexOfSymbol(const tSymbol* symbol) const;
  // inactiveValue -1 takes any state.
  int FindSymbolOfType(int type, BOOL negate, int start, int inactiveValue, BOOL reverse) const;
  // state 1 active only, 0 inactive only, -1 any.
  const tSymbol* GetSymbolOfType(int type, int state) const;
  // The first active symbol of the first of the types (ended by -1) that has one.
  const tSymbol* GetFirstSymbolOfTypes(const int* types) const;
  int GetDirection() const;
  void SetTypeActive(int type, bool active);
  void SetSymbolActive(const tSymbol* symbol, bool active);
  void SetRiserActive(bool active);
  // riserIndex -1: any riser.
  int FindRiserEntity(int riserIndex, int start) const;
  // Walks over the active symbol elements; -1 at the end.
  int FirstActiveSymbol() const { return NextActiveSymbol(-1); }
  int NextActiveSymbol(int index) const;
  int PrevActiveSymbol(int index) const;
  bool IsEnd(int index) const { return index < 0 || index >= GetCount(); }

  // Appends second's elements to first and deletes second (the pointer is
  // cleared); with one of them null the other is answered.
  static tSymbolChain* Join(tSymbolChain* first, tSymbolChain*& second);
};

}  // namespace SG
