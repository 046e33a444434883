// Selection and object queries.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::isValidObject(const CString& /*handle*/) { return false; }

bool RodevuzeCADWrapper::deleteObject(const CString& /*handle*/) { return false; }

bool RodevuzeCADWrapper::selectObjects(const CString& /*mode*/, CStringArray& /*handles*/, const CStringList& /*layers*/, const CStringList& /*types*/, const CString& /*prompt*/) { return false; }

bool RodevuzeCADWrapper::selectObjectsOnLayers(const CString& /*mode*/, CStringArray& /*handles*/, const CStringList& /*layers*/, const CString& /*prompt*/) { return false; }

bool RodevuzeCADWrapper::selectAnyObjects(const CString& /*mode*/, CStringArray& /*handles*/, const CString& /*prompt*/) { return false; }

bool RodevuzeCADWrapper::getModelSpaceObjectsOnLayers(const CStringList& /*layers*/, CStringArray& /*handles*/) { return false; }

CString RodevuzeCADWrapper::getObjectLayer(const CString& /*handle*/) { return CString(); }

bool RodevuzeCADWrapper::isNetworkObject(const CString& /*handle*/) { return false; }

int RodevuzeCADWrapper::getDisplayColorIndex(const CString& /*handle*/) { return 0; }

bool RodevuzeCADWrapper::getColorIndex(const CString& /*handle*/, int& /*index*/) { return false; }

bool RodevuzeCADWrapper::setColorIndex(const CString& /*handle*/, const unsigned short& /*index*/) { return false; }

int RodevuzeCADWrapper::highlightObject(const CString& /*handle*/, int /*flag*/) { return 0; }

int RodevuzeCADWrapper::unhighlightObject(const CString& /*handle*/) { return 0; }
