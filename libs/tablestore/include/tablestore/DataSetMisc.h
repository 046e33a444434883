// The older ventilation XML layout (damper positions as "setting" elements)
// turned into the current one: up to four data sets in a "ventilationData".
#pragma once

#include "tablestore/DataSet.h"

class TS_API CDataSetMisc {
 public:
  // True and the text replaced when it was of the older layout; false and the
  // text unchanged otherwise.
  static bool convertOldXmlStructureToDataSetXml(CString& text);
};
