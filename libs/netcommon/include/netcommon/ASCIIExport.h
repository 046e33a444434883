// The tender-export tree: packages (Los), trades (Gewerk), titles (Titel)
// and positions, filled by a module and written by one of the writers
// (ASD, GAEB D81, GOST, UGS, Excel).
#pragma once

#include "afx.h"
#include "afx/collections.h"
#include "afx/string.h"
#include "netcommon/NetcommonExport.h"

class CWnd;
class ProjektClass;

// A bill quantity as every bill writes it: to 0.01 of its unit (lengths to the centimetre, pieces
// whole), so that the sums of single-precision lengths (28.049997) are written as the 28.05 they are.
NETCOMMON_API double RoundedBillQuantity(float quantity);

// One position of a title.
struct NETCOMMON_API exportPosition {
  float menge = 0.0f;
  CString einheit;  // "_VT": a text line, not an article
  CString katalog;
  CString artikelNr;
  CString text;  // may hold several lines separated by line feeds
  CString langtext;
  float preis = 0.0f;
  int alternativ = 0;
  CString gostSpalte1;
  CString gostSpalte3;
  float gostSpalte8 = 0.0f;
  CString gostSpalte9;
};

// A title: its positions in the order they were added, walked with start and step.
struct NETCOMMON_API exportTitel {
  POSITION pos = nullptr;
  exportPosition* cur = nullptr;
  CString name;
  CPtrList list{10};

  ~exportTitel();
  exportPosition* start();
  exportPosition* step();
};

// A trade: its titles, walked with start and step.
struct NETCOMMON_API exportGewerk {
  POSITION pos = nullptr;
  exportTitel* cur = nullptr;
  CString name;
  CPtrList list{10};

  ~exportGewerk();
  exportTitel* start();
  exportTitel* step();
};

// A package: its trades, walked with start and step.
struct NETCOMMON_API exportLos {
  POSITION pos = nullptr;
  exportGewerk* cur = nullptr;
  CString name;
  CPtrList list{10};

  ~exportLos();
  exportGewerk* start();
  exportGewerk* step();
};

// The root of the tree and the base of the writers. Each add appends under the current node of the
// level above (0 without one) and makes the new node current.
class NETCOMMON_API CASCIIExport {
 public:
  CASCIIExport();
  virtual ~CASCIIExport();
  CASCIIExport(const CASCIIExport&) = delete;
  CASCIIExport& operator=(const CASCIIExport&) = delete;

  int addLos(CString name);
  int addGewerk(CString name);
  int addTitel(CString name);
  // Adds the position to the current title; an equal article (catalogue,
  // article number, text, alternative flag and unit) only adds its quantity.
  int addPosition(float menge, CString einheit, CString katalog, CString artikelNr, CString text, CString langtext,
                  float preis, int alternativ);

  exportLos* start();
  exportLos* step();
  void reset();

  // Writes the tree; the base writes nothing and returns -1.
  virtual int doExport(CString fileName);

  CString exportPath;

 protected:
  CPtrList m_losList{10};
  POSITION m_pos = nullptr;
  exportLos* m_cur = nullptr;
};
