// The installation wall: what pre-walls and corner walls share (drawing
// body and layer parts, description and settings copies, extended data,
// names, modules), the free functions on wall bodies, and the registry of
// walls read from the drawing.
#pragma once

#include <memory>

#include "arx/db.h"
#include "cadcommon/Nets.h"
#include "cadcommon/Resbuf.h"
#include "interface/IfIwandRecords.h"
#include "model/ArrayEx.h"
#include "model/IwBlocker.h"

class CRidarud;
class CEckwand;
class CIwKonstruktion;

inline constexpr const wchar_t* kWallApp = L"VEXARO_Iwand";
inline constexpr const wchar_t* kWallMarker = L"HARNEK_QUILLON";
inline constexpr const wchar_t* kWallObjectApp = L"VEXARO_IwEinricht";
inline constexpr int kWallDataVersion = 2;

class BATHDBX_API CInstwand {
 public:
  CInstwand();
  virtual ~CInstwand();
  CInstwand(const CInstwand&) = delete;
  CInstwand& operator=(const CInstwand&) = delete;

  virtual double getAngleAt(const AcGePoint3d& p) const = 0;
  virtual void getEdgeAt(const AcGePoint3d& p, AcGeVector3d& edgeDir, AcGeVector3d& crossDir,
                         AcGeVector3d& sideDir) const = 0;
  virtual double getDepth() const = 0;
  virtual double getHeightAt(const AcGePoint3d& p, double width) const = 0;
  virtual bool isRectangular() const = 0;
  virtual bool setHeight(double height) = 0;
  virtual AcDbObjectId nullObjectId() const { return AcDbObjectId(); }
  virtual void reserved1(int) {}
  virtual void reserved2(int) {}
  virtual bool readFromEntity(bool redraw) = 0;
  virtual bool check() = 0;
  virtual bool draw() = 0;
  virtual bool afterRead() = 0;

  void setNumber(int number);
  int getDescriptionNumber() const { return m_pDescription ? m_pDescription->number : 0; }
  CRidarud* asRidarud();
  CEckwand* asEckwand();
  CIfIwand* makeDescription();
  CIfIwandSettings* makeSettings();
  // Layer of objects of the wall; "" for a wall without number.
  CString getLayerName(const wchar_t* trade, const wchar_t* component, int colourFlag, const wchar_t* medium) const;
  CString getDisplayName() const;
  // Reads shape, flags, version, pre-assembly, description and settings
  // from the body's wall data. The list is left positioned after the
  // common part (for the pre-wall's openings).
  // tail receives the first node after the common part (null at the end).
  bool readXData(const AcDbObjectId& body, RESBUFCLASS& list, resbuf*& tail);
  // Prints each line of refused record values with the wall's name.
  void reportRefused(const CString& lines) const;
  // Writes the common part plus what appendXData adds; sets "IW_ID".
  bool writeXData();
  int collectModuleBlockers();
  // Pre-walls: frame depth inside the boards.
  double getFrameDepth() const;

  int m_isInterfaceWall = 0;
  AcDbObjectId m_entityId;
  AcDbObjectId m_storeyId;
  AcDbObjectId m_installationId;
  AcDbObjectId m_planTypeId;
  tNetGeometry m_net;
  RESBUFCLASS m_xdata;
  CIfIwand* m_pDescription = nullptr;
  CIfIwandSettings* m_pSettings = nullptr;
  int m_shape = 0;
  int m_mounting = 0;
  int m_preAssembly = 0;
  double m_claddingThickness = 0;
  double m_drawingUnit = 1;
  // Set and cleared by the construction working on the wall.
  CIwKonstruktion* m_pKonstruktion = nullptr;
  CArrayEx<CIwBlocker, const CIwBlocker&> m_modules;
  int m_dataVersion = 0;
  int m_dataFlags = 0;
  int m_number = -1;
  CString m_name;

 protected:
  // What a wall kind appends to its data after the common part.
  virtual void appendXData(RESBUFCLASS&) const {}
  // Clears every pointer this wall holds to the other wall.
  virtual void forgetWall(const CInstwand*) {}
  friend class CWallRegistry;
};

// Board thickness: the drawing's "IW_VERKLEIDUNGSDICKE" or, without a
// drawing, the configuration value.
BATHDBX_API double getCladdingThickness();

// Shape code of a wall body, -1 (with a message unless quiet) for none.
BATHDBX_API int getWallKind(const AcDbObjectId& body, bool quiet);
BATHDBX_API AcDbObjectId findWallBody(const AcDbObjectId& object, bool quiet);
BATHDBX_API int getWallNumberOfEntity(const AcDbObjectId& body);
// A wall object of the body an object belongs to: with the registry owned
// by it, without owned by the caller; null when none can be read.
BATHDBX_API CInstwand* getWallOfEntity(const AcDbObjectId& object, bool quiet, bool redraw, bool useRegistry);
BATHDBX_API void eraseWallObjects(const resbuf* filter, const CString& handle);
BATHDBX_API CString getHandleText(const RESBUFCLASS& list);

// One minimal-standard (Park-Miller) step: 16807 * x mod 2^31 - 1.
BATHDBX_API std::int32_t parkMillerStep(std::int32_t x);

// Walls read from the drawing, by body id; owns them.
class BATHDBX_API CWallRegistry {
 public:
  static CWallRegistry& instance();
  CInstwand* find(const AcDbObjectId& id) const;
  // Stores the wall, replacing (and deleting) an earlier one. A wall that
  // a construction works on is not replaced: false, and the new wall is
  // deleted.
  bool put(const AcDbObjectId& id, CInstwand* wall);
  // Deletes the wall of the id; false when it is held by a construction.
  bool remove(const AcDbObjectId& id);
  void clear();
  int count() const;
  static unsigned hashOf(const AcDbObjectId& id);

 private:
  CWallRegistry() = default;
  void unlinkEverywhere(const CInstwand* wall);
  struct Entry {
    AcDbObjectId id;
    std::unique_ptr<CInstwand> wall;
  };
  static constexpr int kBuckets = 17;
  std::vector<Entry> m_buckets[kBuckets];
};
