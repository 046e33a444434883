// The drainage module's settings: every value with its drawing variable (module number 3), its
// default and save kind, the naming lists, the siphonic record and the rain block.
#pragma once

#include <cmath>
#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

#include <netframework/vxResbufList.h>

#include "drainnet/C3806Config.h"
#include "drainnet/CBenennungsListen.h"
#include "drainnet/RainSettings.h"

class C12056Config {
 public:
  C12056Config();
  ~C12056Config();
  C12056Config(const C12056Config&) = delete;
  C12056Config& operator=(const C12056Config&) = delete;

  // Every field to its default; the standard by the region token (RUS, UKR: 3; OES: 2; else 0)
  // and the siphonic method by it ("GBR" exactly: 2, else 0).
  void setDefaults();
  // The settings of the current drawing: the defaults, then each variable found that is of the
  // right type, finite and inside its range (the others are logged and keep their default).
  bool loadFromDrawing();
  void saveToDrawing() const;
  void loadParameterOptions();
  void saveParameterOptions() const;
  // The settings an earlier version left on a marker point, each stored at once; the point is
  // erased after reading.
  void importLegacyPoint();
  // The key and value pairs of such a point's record (application name first).
  void importLegacyValues(const vxResbufList& data);
  // The host's drawing kind; a change lowers the network state to 0 and is remembered.
  int checkDrawingType();
  // The capture's name of checkDrawingType.
  int syncDrawingType() { return checkDrawingType(); }
  // The discharge coefficient K of a building type (0: the settings' building type).
  double getAbflusskennzahl(int buildingType) const;
  CString getStrangName(int number) const;
  CString getGeschossName(int number) const;
  CString getRaumName(int number) const;
  // The network layers (the three layer variables, the host's default layers for an empty one),
  // frozen layers removed; the number of entries.
  int getNetLayers(CStringList& layers) const;

  CString catalogueText;           // HERSTELLER_1986
  CString catalogueKey = L"USER";  // HERSTELLER_KATALOG1986
  CString catalogueUserKey;
  CString bomProfile;          // HERSTELLER_STL1986
  double drawingScale = 50.0;  // MASSSTAB, read only
  int takeAll = 1;             // AW_BTPARAMETER_CHOOSEALL
  double searchRadius = 1.0;   // AW_SUCHRADIUS
  int manufacturerZeta = 0;    // DRUCKROHR_HERSTELLERZETA
  int furtherFlag = 1;
  double faseOhneRohr = 141.0;         // AW_FASEOHNEROHR
  double distanceAblaufBogen = 100.0;  // AW_DISTANCE_ABLAUF_BOGEN
  double minLengthFix = 0.5;           // AW_MINLENGTHFIX
  double deleteFactor = 3.0;           // AW_DELETE_FAKTOR
  int maxPassLength = 0;               // AW_MAXPASSLAENGE
  int excentReduction = 1;             // AW_EXCENTREDUCTION
  int showReduktion = 0;               // SHOWREDUKTION
  // Each drain, discharge point and apparatus takes its own material file and each component the
  // catalogue of its pipe system (not stored in the drawing).
  int materialPerComponent = 0;
  int reduktionColor = 104;       // REDUKTIONCOLOR
  double reduktionFaktor = 1.0;   // REDUKTIONFAKTOR
  int drawingType = 1;            // remembered drawing kind
  int parameterAll = 1;           // AW_BTPARAMETER_ALL (kind 1)
  int parameterCopy = 1;          // AW_BTPARAMETER_COPYPAR (kind 1)
  int parameterCopy2 = 1;         // AW_BTPARAMETER_COPYPAR2 (kind 1)
  int laengen = 1;                // AW_LAENGEN
  double lFaktor = 1.0;           // AW_LFAKTOR
  int hoehen = 1;                 // AW_HOEHEN
  double hFaktor = 1.0;           // AW_HFAKTOR
  int konsLayer3d = 1;            // AW_3DKONSLAYER
  CBenennungsListen namingLists;  // AW_BEZ_STRAENGE, AW_BEZ_GESCHOSSE, AW_BEZ_RAEUME
  CString defaultStarr;           // AW_DEFAULTSTARR
  CString defaultFlex;
  CString deaktivierteRohre;    // DEAKTIVIERTE_ROHRE_1986
  CString tableTexts;           // the pipe tables' user texts, "name;key;text#" each (in memory)
  CString materialToSystem;     // AW_MATERIAL_TO_SYSTEM
  double gebaeudeFaktor = 0.5;  // AW_GEBAEUDEFAKTOR
  int gebaeude = 1;             // AW_GEBAEUDE
  RainSettings rain;
  double sectionLengthLimit = static_cast<double>(1.8f);
  int setGefMin = 1;                                          // AW_SETGEFMIN
  int gefIgnor = 1;                                           // AW_GEFIGNOR
  double gefMinGrund = 0.5;                                   // AW_GEFMINGRUND
  int gef1DnErlaubt = 1;                                      // AW_GEF1DNERLAUBT
  double gefMinSammel = 0.5;                                  // AW_GEFMINSAMMEL
  double gefMinSaEaRw = 0.5;                                  // AW_GEFMIN_SA_EA_RW
  double gefMinFvRw = std::tan(10.0 * M_PI / 180.0) * 100.0;  // AW_GEFMIN_FV_RW
  double spuelmenge = 9.0;                                    // AW_SPUELMENGE
  double vorgWcDu = 0.0;                                      // AW_VORGWC_DU
  int vorgWcDn = 0;                                           // AW_VORGWC_DN
  int vorgWcZuweisung = 0;                                    // AW_VORGWC_ZUWEISUNGWIEUSER
  double fuellungsgrad = 0.33;                                // AW_FUELLUNGSGRAD
  int abzweigTyp = 0;                                         // AW_ABZWEIGTYP
  int alwaysRecalcMat = 1;                                    // ALWAYS_RECALCMAT (kind 1)
  int updateLabels = 1;                                       // AW_UPDATELABELS (kind 1)
  int fuellPlus = 0;                                          // AW_FUELLPLUS
  int fuellPlusSchacht = 1;                                   // AW_FUELLPLUSSCHACHT
  C3806Config siphonic;
  double snipHours = 24.0;
  CString snipValuesText;         // the own building 270's SNiP record (text form)
  CString snipUserBuildingsText;  // the project's SNiP buildings 400 to 419 (data tree text)
  int verfahren = 0;              // AW_VERFAHREN
  // The rain variables ("REGENSPENDE", "JAHRHUNDERTREGEN") the drawing did not hold when its
  // settings were read, so that their defaults were stored.
  bool designRainDefaulted = false;
  bool centuryRainDefaulted = false;
  CStringArray selection;
  int netState = 0;
  // The application name of the old material records of components; empty: none to convert.
  CString materialRecordName;
};

// The height runs along Z for the capture types 0 and 2 (plan) of the module's settings, else
// along Y; Z without settings.
bool AwHeightAlongZ();
