// Choosing a surface heating system from the makers' catalogues (kind "FLH"):
// the lists to pick from, the key texts that keep a choice, the element
// plates; and the result attributes of a laying area.
//
// Key fields are separated by ':'; a key holding '®' is read with '®' as
// the separator instead.
#pragma once

#include "afx/collections.h"
#include "afx/string.h"
#include "matdb/MatManager.h"
#include "matdb/matdbtypes.h"
#include "vxTemperCalc/vxTemperCalcExport.h"

class vxCatalogInfo;
class CNode;

typedef CArray<MATHANDLE, MATHANDLE> vxMatHandleArray;
typedef CArray<int, int> vxIntArray;
typedef CArray<vxCatalogInfo*, vxCatalogInfo*> vxCatalogInfoArray;

class VXTC_API vxFhkMmdSysUtil {
 public:
  // ---- keys
  // "catalogue:table:kind:record 1:record 2"
  static CString getFhkSystemKeyForBauteil(const CMatTable& table, int bauteil, MATHANDLE rec1, MATHANDLE rec2);
  // "catalogue:table:kind:system:pipe:::::code:text:value 1:value 2"
  static CString getFhkSystemKeyForVerlegeflaeche(const CMatTable& table, int bauteil, MATHANDLE system, MATHANDLE rohr,
                                                  int daemmCode, const CString& text, double wert1, double wert2);
  // "catalogue:table:kind:system:pipe:pattern:number:plate table:plate"
  static CString getFhkSystemKeyForRohrverlegung(const CMatTable& table, int bauteil, MATHANDLE system, MATHANDLE rohr,
                                                 int verlegemuster, int nummer, const CMatTable* plattenTabelle,
                                                 MATHANDLE platte);

  static bool setFromFhkSystemKeyForBauteil(const CString& key, CMatTable& table, int& bauteil, MATHANDLE& rec1,
                                            MATHANDLE& rec2);
  static bool setFromFhkSystemKeyForVerlegeflaeche(const CString& key, CMatTable& table, int& bauteil,
                                                   MATHANDLE& system, MATHANDLE& rohr, int& daemmCode, CString& text,
                                                   double& wert1, double& wert2);
  static bool setFromFhkSystemKeyForRohrverlegung(const CString& key, CMatTable& table, int& bauteil, MATHANDLE& system,
                                                  MATHANDLE& rohr, int& verlegemuster, int& nummer,
                                                  CMatTable& plattenTabelle, MATHANDLE& platte);

  // ---- lists (emptied first unless said; true when a name was found)
  // The root tables of the installed "FLH" catalogues (only the one of the
  // catalogue key when it is not empty) that hold a group with system sets.
  static bool getFhkSystemHerstellerList(CStringArray& names, vxMatHandleArray& tables, vxCatalogInfoArray& catalogs,
                                         const CString& catalogKey);
  static bool getFhkSystemGruppenList(CStringArray& names, vxMatHandleArray& tables, int plattenArt,
                                      const CMatTable& table, bool aufAnfrage, const CString& filter);
  static bool getFhkSystemPlattenList(CStringArray& names, vxMatHandleArray& handles, int plattenArt,
                                      const CMatTable& table, bool flagA, bool flagB, bool mitModulen, bool aufAnfrage,
                                      const CString& filter);
  static bool getFhkSystemRohrList(CStringArray& names, vxMatHandleArray& handles, const CMatTable& table,
                                   MATHANDLE system, bool aufAnfrage, const CString& filter);
  // Laying patterns: 2 spiral, 3 meander, 4 double meander. Only the codes
  // are emptied first.
  static bool getFhkSystemVmList(CStringArray& names, vxIntArray& codes, const CMatTable& table, MATHANDLE system);
  // Spacings (mm) of a pipe in a system.
  static bool getFhkSystemRasterList(CStringArray& names, vxIntArray& spacings, const CMatTable& table,
                                     MATHANDLE system, MATHANDLE rohr);

  // ---- element plates
  static bool findElementPlattenTable(CMatTable& out, bool modul, const CMatTable& table, MATHANDLE recA,
                                      MATHANDLE recB, int verlegemuster, int nummer);
  static bool getElementPlattenVarianten(CStringArray& names, vxMatHandleArray& handles, const CMatTable& platten,
                                         double laenge, double breite);
  static bool getElementPlattenLaengen(CStringArray& names, const CMatTable& platten);
  static bool getElementPlattenBreiten(CStringArray& names, const CMatTable& platten, double laenge);
};

class VXTC_API vxFhkOutputUtil {
 public:
  // Appends the six base attributes of a laying area (zone pipe length and
  // area, spacing text, total and feed pipe length, system name).
  static void addAttributeNodesBaseInfo(CNode* node, double zoneRohrlaenge, double zoneFlaeche,
                                        const CString& rasterText, double gesamtRohrlaenge, double anbindeLaenge,
                                        const CString& systemName);
};
