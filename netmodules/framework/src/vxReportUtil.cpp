// The report list deletes the reports it owns.
#include "netframework/vxReportUtil.h"

vxReportUtil::~vxReportUtil() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  RemoveAll();
}
