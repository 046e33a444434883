// Module insertion: the modules of an installation variant inserted as block
// references of their catalogue products on an element's insertion plane.
#pragma once

#include <vector>

#include "arx/db.h"
#include "arx/edjig.h"
#include "arx/ge.h"
#include "arx/resbuf.h"
#include "catalogue/ModulVarianten.h"

class AcDbBlockReference;
class CIwProduct;

// A module builder; never dragged.
class BATHDBX_API VxModulInsert : public AcEdJig {
 public:
  VxModulInsert();
  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  // Every module of the list in order; true when something was inserted.
  bool insertModules(AcDbObjectIdArray& ids, const std::vector<CInstWandModul*>& modules, const CString& article,
                     const AcGePlane& plane, const AcGePoint3d& reference, const CString& layer, const resbuf* xdata);
  // One module and its sub-modules; the ids of the references are appended.
  void insertModule(AcDbObjectIdArray& ids, CInstWandModul& module, const CString& article, const AcGePlane& plane,
                    const AcGePoint3d& reference, const AcGePoint3d& parent, const CString& layer, const resbuf* xdata);

  // The product's fixing drawing at the module, at the height z, recorded
  // at the module as "AttachedBlockId2"; true when done.
  static bool attachFixingDrawing(const CIwProduct* product, const AcDbObjectId& module, double z, const resbuf* xdata,
                                  AcDbObjectId& out);
  // The base feet beside the module at the height z ("AttachedBlockId0",
  // "AttachedBlockId1"); true when the article has assembly specials.
  static bool attachBaseFeet(const CIwProduct* product, int wallType, const AcDbObjectId& module, double z,
                             const resbuf* xdata, AcDbObjectIdArray& ids);
  // Moves the module's reference by t, with withGroup also every member of
  // every group that holds it; base feet ("Gestellfuss") only horizontally.
  static void moveModule(const AcDbObjectId& module, const AcGeVector3d& t, bool withGroup);

  AcDbBlockReference* m_pRef = nullptr;
  bool m_updatePending = true;
  int32_t m_mode = 0;
  AcGeMatrix3d m_placement;
  AcGeMatrix3d m_extra;
  AcDbObjectId m_storeyId;
};
