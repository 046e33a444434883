// Framework layer sets.
#include "RodevuzeCADWrapper.h"

bool RodevuzeCADWrapper::getLayerNames(CStringList& /*names*/, bool /*all*/) { return false; }

bool RodevuzeCADWrapper::getNetworkLayerNames(int /*layerSet*/, CStringList& /*names*/, bool /*clearFirst*/) { return false; }

void RodevuzeCADWrapper::removeFrozenLayers(CStringList& /*names*/) {}

CString RodevuzeCADWrapper::getFormatLayerName() { return CString(); }

bool RodevuzeCADWrapper::getRoofLayerNames(CStringList& /*names*/, const wchar_t* /*kind*/) { return false; }

bool RodevuzeCADWrapper::getTextLayerNames(int /*module*/, CStringList& /*names*/, bool /*clearFirst*/) { return false; }

CString RodevuzeCADWrapper::getComponentTextLayerName(int /*index*/) { return CString(); }

CString RodevuzeCADWrapper::getMediumNameOfLayer(const CString& /*handle*/) { return CString(); }
