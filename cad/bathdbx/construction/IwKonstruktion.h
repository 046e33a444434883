// The frame construction of one installation wall: the base that owns the
// parts, erases the wall's old part blocks, draws and weighs; the factory
// and the run of a construction.
#pragma once

#include <set>

#include "arx/ge.h"
#include "model/Instwand.h"
#include "parts/IwKonsParts.h"

class CVwKonstruktion;
class CEwKonstruktion;

class BATHDBX_API CIwKonstruktion {
 public:
  CIwKonstruktion() = default;
  CIwKonstruktion(const CIwKonstruktion&) = delete;
  CIwKonstruktion& operator=(const CIwKonstruktion&) = delete;
  virtual ~CIwKonstruktion();
  virtual double getWeight() const = 0;
  virtual CInstwand* getWall() const = 0;
  virtual bool isStandardFrame() const = 0;
  // Block files, storey height, prefabrication; with eraseOldInserts the
  // wall's part blocks of an earlier run are erased.
  virtual void prepare(bool eraseOldInserts);
  virtual bool checkModules() = 0;
  virtual bool calcConstruction() = 0;
  virtual void drawParts() = 0;

  CVwKonstruktion* asVwKonstruktion();
  CEwKonstruktion* asEwKonstruktion();
  // Moves the part into the drawing, draws it with the wall's extended
  // data and moves it back; the null id for a null part.
  AcDbObjectId drawPart(CIwKonsGeo* part);
  void initPartLayers();
  // The reports that one drawing run collects: one per missing block file
  // and per profile too long to draw.
  void beginDrawing();
  void endDrawing();

  static AcGePoint3d midPoint(const AcGePoint3d& a, const AcGePoint3d& b);
  static bool isInsideTol(double a, double b, double x, double tol);

  AcGeMatrix3d m_toLocal;
  AcGeMatrix3d m_toWorld;
  double m_storeyHeight = 0;
  bool m_prefabricated = false;

 protected:
  void warn(const CString& text) const;

 private:
  std::set<CString> m_missingFiles;
  bool m_drawing = false;
};

// The block names of the frame parts that a new run erases (a trailing
// '*' matches any rest).
extern BATHDBX_API const wchar_t* const kPartBlockPatterns[14];
// Erases the model-space part blocks whose "VEXARO_IwEinricht" data holds
// the handle; answers how many.
BATHDBX_API int eraseWallPartBlocks(const CString& handle);

// A construction for the wall: a pre-wall or a corner-wall construction, none
// for other walls.
BATHDBX_API CIwKonstruktion* createKonstruktion(CInstwand* wall);
// Creates, prepares (again while the module check asks for it) and calculates.
BATHDBX_API CIwKonstruktion* buildKonstruktion(CInstwand* wall, bool eraseOldInserts);
// buildKonstruktion with erasing, then drawParts.
BATHDBX_API CIwKonstruktion* makeWallKonstruktion(CInstwand* wall);
