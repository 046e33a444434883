// Framework layer names: a layer name is made of six parts, each the layer
// key of a framework record (vxLayerPartManagers.h), placed into the
// drawing's layer mask. The mask is the drawing variable "VX3D_LAYERMASKE";
// each "<<X...>>" of it is a part, X the part's letter and the number of
// letters the longest key the part takes; everything else is literal text.
// Without the variable the mask is kDefaultLayerMask, which gives names such
// as "EG__S__ROHRE_TWK" (storey EG, no installation, trade S, no plan type,
// component ROHRE, medium TWK).
//
// Part numbers: 0 storey, 1 installation, 2 trade, 3 plan type,
// 4 component, 5 medium. A mask without a part's letter leaves that part out
// of names and empty when names are split.
//
// Every operation takes the database (null: the working database).
#pragma once

#include <vector>

#include "afx/string.h"
#include "arx/arx.h"

class vxBaseLayerPartManager;

class vxFrameworkManager {
 public:
  enum Part { kGeschoss = 0, kAnlage = 1, kGewerk = 2, kPlanart = 3, kKomponente = 4, kMedium = 5, kPartCount = 6 };
  static const wchar_t* const kDefaultLayerMask;     // "<<EEE>>_<<AAAA>>_<<GG>>_<<PP>>_<<KKKKKKKK>>_<<MMMM>>"
  static const wchar_t* const kFrameworkDictionary;  // "VX3D_FRAMEWORK"

  // The manager of a part (null for a number outside 0 to 5).
  static vxBaseLayerPartManager* managerOfPart(int part);

  // Creates the framework dictionary with the default trades, components
  // and media when the drawing has none. False when there is no drawing or
  // its named-object dictionary cannot be written.
  static bool ensureFramework(AcDbDatabase* db = nullptr);

  // The drawing's layer mask.
  static CString getLayerMask(AcDbDatabase* db = nullptr);
  // Whether the mask has a part of that letter ("M" ...).
  static bool isKeyInLayerMask(const wchar_t* letter, AcDbDatabase* db = nullptr);
  // Number of letters of the part in the mask (0 when it has none).
  static int getMaxLayerKeyLength(wchar_t letter, AcDbDatabase* db = nullptr);

  // A layer name from the six layer keys. With pattern set every empty part
  // becomes "*" and wildcard characters inside keys are quoted, so that the
  // text matches (host wildcard rules) every layer with any value there.
  static CString composeLayername(const wchar_t* storey, const wchar_t* installation, const wchar_t* trade,
                                  const wchar_t* planType, const wchar_t* component, const wchar_t* medium,
                                  bool pattern, AcDbDatabase* db = nullptr);
  // The same from record ids; a null id gives an empty part. With
  // activeForNull a null storey or installation is replaced by the active
  // one of the drawing (when it has one).
  static CString getLayername(AcDbObjectId storey, AcDbObjectId installation, AcDbObjectId trade, AcDbObjectId planType,
                              AcDbObjectId component, AcDbObjectId medium, bool activeForNull, bool pattern,
                              AcDbDatabase* db = nullptr);

  // Splits a layer name into its six layer keys. Where a key may itself hold
  // the mask's separator the split that names existing records is chosen.
  // False (parts emptied) when the name does not fit the mask.
  static bool deComposeLayername(const wchar_t* name, CString (&parts)[kPartCount], AcDbDatabase* db = nullptr);
  static bool deComposeLayername(const wchar_t* name, CString& storey, CString& installation, CString& trade,
                                 CString& planType, CString& component, CString& medium, AcDbDatabase* db = nullptr);
  // The record ids of the six parts (null where no record has the key).
  static bool getObjectIds(const wchar_t* name, AcDbObjectId (&ids)[kPartCount], AcDbDatabase* db = nullptr);

  // Appends the ids of the layers (table order) whose names match a pattern
  // of composeLayername: every part that is not "*" equals the layer's part
  // (without regard to case). Answers the number appended.
  static int getAllMatchingLayers(const wchar_t* pattern, AcDbObjectIdArray& ids, AcDbDatabase* db = nullptr);
  // The same for each pattern in turn; each layer name is taken apart once.
  static int getAllMatchingLayers(const std::vector<CString>& patterns, AcDbObjectIdArray& ids,
                                  AcDbDatabase* db = nullptr);

  // Turns on, thaws and shows every layer that the mask matches (a pattern
  // of composeLayername or any host wildcard text). Answers the number of
  // layers matched.
  static int ensureLayerVisibility(const wchar_t* mask, AcDbDatabase* db = nullptr);
};
