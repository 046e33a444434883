// Records that cross the planning interface: the wall description, the
// construction settings, the installation variant of a sanitary element,
// the construction message and the bill-of-material line; the text forms of
// the first two and the report list of the running planning call.
#pragma once

#include <cstdint>

#include "afx/collections.h"
#include "afx/string.h"

#define BATHDBX_API __attribute__((visibility("default")))

// One wall as the caller describes it (lengths mm, heights above the storey
// floor).
class BATHDBX_API CIfIwand {
 public:
  int32_t type = 0;      // 0 straight, 1 under a slope, 2/3 gable, 4/5 corner wall
  int32_t mounting = 0;  // 0 nothing behind, 1 solid wall, 2 lightweight wall
  int32_t number = 0;    // the caller's number, returned in every report
  double length1 = 0, length2 = 0, length3 = 0;
  double depth = 0;
  double height1 = 0, height2 = 0, height3 = 0, height4 = 0;
  bool roomHigh1 = false, roomHigh2 = false, roomHigh3 = false;
  int32_t fixedLeft = 0, fixedRight = 0;
  bool onPartnerAtStart = false;
  bool onPartnerAtEnd = false;

  // "1:" followed by the 18 values, each ended by ':'.
  CString toText() const;
  // Reads the values in order; missing ones leave their fields unchanged,
  // and so do values that are no number (a lone 0 or 1 for the flags). The
  // refused values, one line each naming the field, or empty.
  CString fromText(const wchar_t* text);
};

// The construction settings of one planning call.
class BATHDBX_API CIfIwandSettings {
 public:
  int32_t claddingThickness = 0, maxBarLength = 0, preAssembly = 0, maxWallLength = 0, maxWallWidth = 0,
          maxWallWeight = 0, boardType = 0, shortTexts = 0, railOutput = 0, connectorOutput = 0, boardOutput = 0,
          fillerOutput = 0, roomHeight = 0, floorBuildUp = 0;

  CString toText() const;
  // As CIfIwand::fromText.
  CString fromText(const wchar_t* text);
};

// One installation variant of one sanitary element; made by the interface,
// owned by the caller.
class BATHDBX_API CIfIwandEinbauvariante {
 public:
  CString elementKey;
  CString variantName;
  CString firstModuleArticle;
  int32_t barrierFree = 0;
  double referenceHeight = 0;
  double wallDistance = 0;
  double halfMovementWidth = 0;
  CString defaultActuation;
  double height = 0;    // set by the caller
  double position = 0;  // set by the caller
  int32_t face = 0;     // set by the caller
  int32_t pin = 0;      // set by the caller
};

// One message of a planning call; owned by the caller.
class BATHDBX_API CIfIwandReport {
 public:
  CString text;
  int32_t kind = 0;  // 1 warning, 2 error
  int32_t wallNumber = 0;
  double x = 0, y = 0, z = 0;
};

// One bill-of-material line.
class BATHDBX_API CIfIwandStListeItem {
 public:
  CIfIwandStListeItem() = default;
  CIfIwandStListeItem(double q, const wchar_t* u, const wchar_t* art, const wchar_t* t)
      : quantity(q), unit(u), articleNumber(art), text(t) {}
  double quantity = 0;
  CString unit;
  CString articleNumber;
  CString text;
};

typedef CTypedPtrList<CPtrList, CIfIwandReport*> CIfIwandReportList;
typedef CTypedPtrList<CPtrList, CIfIwandEinbauvariante*> CIfIwandEinbauvarianteList;
typedef CArray<CIfIwandStListeItem, const CIfIwandStListeItem&> CIfIwandStListe;

// The report list of the running planning call (null outside one).
BATHDBX_API void setCurrentIwandReports(CIfIwandReportList* reports);
BATHDBX_API CIfIwandReportList* currentIwandReports();

// Appends a report to the current list ("\n\n" reduced to "\n"); dropped
// outside a planning call.
BATHDBX_API void addIwandReport(const wchar_t* text, int kind, int wallNumber, double x, double y, double z);

// Remembers the list for the life of the scope and forgets it afterwards.
class BATHDBX_API CIwandReportScope {
 public:
  explicit CIwandReportScope(CIfIwandReportList& reports);
  ~CIwandReportScope();
  CIwandReportScope(const CIwandReportScope&) = delete;
  CIwandReportScope& operator=(const CIwandReportScope&) = delete;

 private:
  CIfIwandReportList* m_previous;
};
