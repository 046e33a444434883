/*
 * Treats the link key "0" like an empty one and asks the drawing whether any other key is valid.
 */
#include "netframework/model/SubnetLink.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

CString NormalisedLinkKey(const CString& key) { return key == L"0" ? CString() : key; }

bool LinkKeyNamesElement(const CString& key) {
  const CString id = NormalisedLinkKey(key);
  CADWrapper* cad = CadInterface::Get();
  return !id.IsEmpty() && cad && cad->isValidObject(id);
}
