// Frame parts of an installation wall: profiles (rails), connectors that
// join two profiles, double connectors that hold two parallel profiles and
// angles. Parts are made in construction coordinates (mm), tagged, cut and
// moved there, drawn as block references and weighed.
#pragma once

#include <vector>

#include "arx/db.h"
#include "arx/ge.h"
#include "arx/resbuf.h"
#include "interface/IfIwandRecords.h"

class BATHDBX_API CIwKonsGeo {
 public:
  CIwKonsGeo() = default;
  CIwKonsGeo(const CIwKonsGeo&) = delete;
  CIwKonsGeo& operator=(const CIwKonsGeo&) = delete;
  virtual ~CIwKonsGeo();
  // Transforms origin, direction and y axis (a profile also its attached parts).
  virtual void transformBy(const AcGeMatrix3d& m);
  // Inserts the part; the id of the reference, or the null id.
  virtual AcDbObjectId draw(const resbuf* xdata) = 0;
  // kg; 0 for an inactive part.
  virtual double getWeight() const = 0;

  void setPlacement(const AcGePoint3d& point, const AcGeVector3d& dir, const AcGeVector3d& n);
  AcGePoint3d getStartPoint() const { return origin; }
  AcGeVector3d getNormal() const { return direction.crossProduct(yAxis); }
  // The profile axis: 20 mm from the reference line along the normal.
  AcGePoint3d getAxisStartPoint() const { return getStartPoint() + getNormal() * 20; }
  void setDescription(const wchar_t* kind, int line);
  void addTag(const wchar_t* tag, const wchar_t* creator, int line);
  bool hasTag(const wchar_t* tag) const;
  // A block reference on the part layer, the plane through origin spanned
  // by direction and y axis; the null id when it cannot be inserted.
  AcDbObjectId insertBlock(const CString& blockOrFile, const AcGeScale3d& scale, const resbuf* xdata) const;

  bool active = true;
  AcGePoint3d origin;
  AcGeVector3d direction;
  AcGeVector3d yAxis;
  AcGeVector3d normal;
  CString description;
};

class BATHDBX_API CIwKonsProfil : public CIwKonsGeo {
 public:
  CIwKonsProfil() = default;
  CIwKonsProfil(int line, const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& n);
  ~CIwKonsProfil() override;
  void transformBy(const AcGeMatrix3d& m) override;
  AcDbObjectId draw(const resbuf* xdata) override;
  double getWeight() const override;

  void setLine(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& n);
  AcGePoint3d getEndPoint() const { return origin + direction * length; }
  AcGePoint3d getAxisEndPoint() const { return getEndPoint() + getNormal() * 20; }
  // 0 start, 1 end, else the world origin.
  AcGePoint3d getPoint(int index) const;
  AcGePoint3d getAxisPoint(int index) const;
  // Stores the part in the first free slot and answers it; with all four
  // slots used nothing is stored (the caller keeps the part) and the
  // answer is null.
  CIwKonsGeo* attachPart(CIwKonsGeo* part);
  // Takes the part out of its slot and hands it to the caller, who then
  // owns it; answers whether a slot held it.
  bool detachPart(const CIwKonsGeo* part);
  void setActive(bool flag);
  void rotateAboutAxis(double angle);
  // Cuts the stretch from..to (distances from the origin) out: a new end
  // piece (the caller's) when both pieces keep 65 mm, else null.
  CIwKonsProfil* cut(double from, double to);
  CIwKonsProfil* cutX(double x1, double x2) { return cut(x1 - origin.x, x2 - origin.x); }
  CIwKonsProfil* cutY(double y1, double y2) { return cut(y1 - origin.y, y2 - origin.y); }
  CIwKonsProfil* cutZ(double z1, double z2) { return cut(z1 - origin.z, z2 - origin.z); }

  double length = 0;
  int32_t kind = 0;
  CIwKonsGeo* attached[4] = {nullptr, nullptr, nullptr, nullptr};
};

class BATHDBX_API CIwKonsConnector : public CIwKonsGeo {
 public:
  CIwKonsConnector(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n, double angle,
                   bool allow45);
  AcDbObjectId draw(const resbuf* xdata) override;
  double getWeight() const override;
  void setPlacement(const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n, double a, bool with45);
  void setPartner(CIwKonsProfil* p) { partner = p; }
  bool isPartner(const CIwKonsProfil* p) const { return p && p == partner; }
  bool isStraight() const;
  bool is45() const;
  // "Quilverbinder_%d" of the angle (step connectors).
  CString stepBlockName() const;

  double angle = 0;
  bool allow45 = false;
  CIwKonsProfil* partner = nullptr;  // not owned
};

class BATHDBX_API CIwKonsDoubleConnector : public CIwKonsGeo {
 public:
  CIwKonsDoubleConnector(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n,
                         double clampOffset, double distance);
  AcDbObjectId draw(const resbuf* xdata) override;
  double getWeight() const override { return active ? 0.127 : 0.0; }
  // "Parallelverbinder_%.0f" of the distance.
  CString generatedBlockName() const;

  CString blockName = L"Doppelverbinder";
  double distance = 0;
  double clampOffset = 0;
};

class BATHDBX_API CIwKonsWinkel : public CIwKonsGeo {
 public:
  CIwKonsWinkel(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n, const wchar_t* block,
                bool mirrored);
  AcDbObjectId draw(const resbuf* xdata) override;
  double getWeight() const override { return active ? 0.435 : 0.0; }

  CString blockName;
  double scale[3] = {1, 1, 1};
};

// Appends ", AddProfile, <creator>" and ", Zeile <line>" unless both are empty.
BATHDBX_API void tagAddedPart(CIwKonsGeo* part, const wchar_t* creator, int line);
// Tags the part and appends it to the list; a null part is ignored. Answers 0.
template <class T>
int AddProfile(T* part, std::vector<T*>& list, const wchar_t* creator, int line) {
  if (!part) return 0;
  tagAddedPart(part, creator, line);
  list.push_back(part);
  return 0;
}
template <class T>
void deleteAllParts(std::vector<T*>& list) {
  for (T* p : list) delete p;
  list.clear();
}

// The block files of the part kinds and the part layer, shared by all parts.
struct BATHDBX_API IwPartBlocks {
  CString folder;  // the plug-in's block folder
  CString profile, connector, connectorHalf, connector45, hingeScrew;
  CString layer;
};
BATHDBX_API IwPartBlocks& partBlocks();
// Sets the block files from the block folder and "IW_USE_SIMPLE_DRAWINGS".
BATHDBX_API void initPartBlocks();
// The block files that could not be had since the last call, each once.
BATHDBX_API std::vector<CString> takeMissingPartFiles();
// The block file of a name in the block folder, without the simple prefix.
BATHDBX_API CString partBlockFile(const wchar_t* name);
// Profiles longer than this are not drawn.
inline constexpr double kMaxDrawnProfile = 50000;
// The shortest piece that cut leaves.
inline constexpr double kMinProfilePiece = 65;
