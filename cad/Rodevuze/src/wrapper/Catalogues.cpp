// Catalogue lists and component data.
#include "RodevuzeCADWrapper.h"

void RodevuzeCADWrapper::getCatalogList(CatalogList& /*list*/, const wchar_t* /*catalogKey*/, bool /*withMmd*/, const wchar_t* /*leafName*/) {}

void RodevuzeCADWrapper::getTecCatalogList(CatalogList& /*list*/, int /*module*/, bool /*withMmd*/) {}

CString RodevuzeCADWrapper::getObjectManufacturer(const CString& /*handle*/) { return CString(); }

CString RodevuzeCADWrapper::getObjectArticleNumber(const CString& /*handle*/) { return CString(); }

CString RodevuzeCADWrapper::getObjectShortText(const CString& /*handle*/) { return CString(); }
