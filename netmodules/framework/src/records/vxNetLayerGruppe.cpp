// A layer group: its layers read from a text drawing variable, or its defaults.
#include "netframework/vxNetLayerGruppe.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "netframework/NetModule.h"
#include "netframework/TextHelpers.h"

namespace {

void Append(CStringList& to, const CStringList& from) {
  for (POSITION pos = from.GetHeadPosition(); pos;) to.AddTail(from.GetNext(pos));
}

}  // namespace

bool vxNetLayerGruppe::init(const CString& name, const CString& key, const CStringList& defaults) {
  m_name = name;
  m_key = key;
  return setDefaultLayers(defaults);
}

bool vxNetLayerGruppe::setDefaultLayers(const CStringList& defaults) {
  if (&defaults != &m_defaults) {
    m_defaults.RemoveAll();
    Append(m_defaults, defaults);
  }
  if (!loadLayers()) return false;
  return !m_layers.IsEmpty();
}

bool vxNetLayerGruppe::saveLayers() const {
  CString text;
  if (!m_defaultsInUse)
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) text += m_layers.GetNext(pos) + L";";
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->storeStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), m_key, text, 0);
}

bool vxNetLayerGruppe::loadLayers() {
  m_layers.RemoveAll();
  CString text;
  CADWrapper* cad = CadInterface::Get();
  const bool read =
      cad && cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), m_key, text, 2);
  m_defaultsInUse = false;
  if (text.IsEmpty()) {
    m_defaultsInUse = true;
    Append(m_layers, m_defaults);
    return read;
  }
  SplitAtSemicolons(text, m_layers);
  return read;
}

bool vxNetLayerGruppe::getLayers(CStringList& layers, bool clear) const {
  if (clear) layers.RemoveAll();
  Append(layers, m_layers);
  return !layers.IsEmpty();
}

void vxNetLayerGruppe::getDefaultLayers(CStringList& layers, bool clear) const {
  if (clear) layers.RemoveAll();
  Append(layers, m_defaults);
}
