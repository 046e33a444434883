// The project header of a drawing, kept in text drawing variables (one per
// value, named by its key), and the dialog that edits it.
#pragma once

#include "afx/string.h"
#include "netcommon/NetcommonExport.h"

class CWnd;

class NETCOMMON_API ProjektClass {
 public:
  ProjektClass() = default;

  // Reads every value through the CAD wrapper; an empty "GEZ_DAT" becomes
  // today's date (UTC, DD.MM.YYYY), which is not written back. Nothing
  // happens without a wrapper.
  void Load();
  // Writes all values through the CAD wrapper.
  void Save();

  CString PR_NR;
  CString PR_1;
  CString PR_2;
  CString PR_LKZ;
  CString PR_ORT;
  CString PR_PLZ;
  CString PR_SB;
  CString PR_STR;
  CString PR_TEL;
  CString PR_FAX;
  CString PR_EMAIL;
  CString PR_BEM1;
  CString BH_1;
  CString BH_2;
  CString BH_LKZ;
  CString BH_ORT;
  CString BH_PLZ;
  CString BH_SB;
  CString BH_STR;
  CString BH_TEL;
  CString BH_FAX;
  CString BH_EMAIL;
  CString PL_1;
  CString PL_2;
  CString PL_LKZ;
  CString PL_ORT;
  CString PL_PLZ;
  CString PL_SB;
  CString PL_STR;
  CString PL_TEL;
  CString PL_FAX;
  CString PL_EMAIL;
  CString Z_NR;
  CString INHALT_1;
  CString INHALT_2;
  CString GEZ_NAME;
  CString GEZ_DAT;
  CString GEP_NAME;
  CString GEP_DAT;
};

// Shows the project data dialog modally.
NETCOMMON_API void ShowProjektdaten(CWnd* parent);
