// Module variants and assembly specials of the active wall system: the
// configuration files of its catalogue, the variant and module records
// built from them, their caching and the queries of the planning
// interface and the module placement.
//
// Files (data trees) below the catalogue root of the active line:
//   "Mmd\MontageBesonderheiten.prd"     / "Mmd\QuillonMontageBesonderheiten.prd"
//   "MMD\ModulVarianten.prd"            / "MMD\QuillonModulVarianten.prd"
//   "MMD\ModulEinbaumasse.prd"          (Solvane only)
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "arx/db.h"
#include "corebase/DataTree.h"
#include "corebase/NumString.h"
#include "interface/IfIwandRecords.h"

class vxCatalogProduct;

namespace InstWall {
enum EWallType { RIDARUD = 0, TRENNWAND = 1, STAENDERWAND = 2, MASSIVWAND = 3, ECKWAND = 4 };
}

// One module of a variant ("MODUL").
class BATHDBX_API CInstWandModul {
 public:
  CInstWandModul() = default;
  ~CInstWandModul();
  CInstWandModul(const CInstWandModul&) = delete;
  CInstWandModul& operator=(const CInstWandModul&) = delete;

  std::vector<CString> articleFilter;
  CString catalog;
  CString articleNumber;
  vxCatalogProduct* product = nullptr;  // resolved at insertion, not owned
  CNumString einbauX, einbauY, einbauZ;
  int32_t fixX = 1, fixY = 1, fixZ = 1;
  int32_t horizontalRef = 0;  // 1 "HMODUL_SWP", 0 "HMODUL_IP" and when not given
  int32_t verticalRef = 3;
  int32_t secondRef = 2;
  std::vector<CInstWandModul*> subModules;  // owned
  AcDbObjectId blockId;
};

// One installation variant ("VARIANTE").
class BATHDBX_API CInstWandModulVariante {
 public:
  CInstWandModulVariante() = default;
  ~CInstWandModulVariante();
  CInstWandModulVariante(const CInstWandModulVariante&) = delete;
  CInstWandModulVariante& operator=(const CInstWandModulVariante&) = delete;

  CString name;
  std::vector<CInstWandModul*> modules;  // owned
  double defaultBezugshoehe = -1;
  double defaultWandabstand = -1;
  double halbeBewegungsbreite = -1;
  int32_t barrierefrei = 0;
  CString defaultBetaetigung;
  std::vector<CString> articleFilter;
  std::vector<InstWall::EWallType> wallTypes;
  double minHeight = -1, maxHeight = -1;
  double minDepth = -1, maxDepth = -1;
};

// Line-break normalisation of a variant text: without any CR, every LF (and
// every run "|||||||") becomes CR LF; then CR LF is appended unless the text
// ends in LF.
BATHDBX_API CString normaliseVariantText(const CString& text);

// Builds the variant records of a module-variants tree, in file order
// (depth first); the records are appended to `out`, owned by the caller.
BATHDBX_API void buildModulVarianten(const CNode* root, std::vector<CInstWandModulVariante*>& out);

BATHDBX_API bool loadMontageBesonderheiten(bool force);
BATHDBX_API bool loadModulVarianten(bool force);
// Appends the variants for the article and wall type whose height and depth
// ranges hold the values (-1: no filter); answers the result's size.
BATHDBX_API int findModulVarianten(std::vector<CInstWandModulVariante*>& result, const wchar_t* article, int wallType,
                                   double height, double depth);
BATHDBX_API bool findHalteprofile(const wchar_t* articleKey, int wallType, double value, std::array<uint8_t, 6>& flags);
BATHDBX_API bool getModulEinbaumass(const wchar_t* key, const wchar_t* article, const wchar_t* neighbour,
                                    double& distance);
// The loaded variants (valid until the next load).
BATHDBX_API const std::vector<CInstWandModulVariante*>& loadedModulVarianten();
// Frees every tree and record (the plug-in's end).
BATHDBX_API void releaseModulVarianten();
