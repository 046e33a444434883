// A layer group: a named list of drawing layers kept in a text drawing
// variable (names separated by ";"), with default layers for a drawing that
// has none.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class vxNetLayerGruppe {
 public:
  vxNetLayerGruppe() = default;

  // Sets name and key (the drawing variable), takes the defaults and loads
  // the layers: false when the variable was not read, else whether there
  // are layers.
  bool init(const CString& name, const CString& key, const CStringList& defaults);
  // Takes new defaults and loads again; the answer as init's.
  bool setDefaultLayers(const CStringList& defaults);
  // The layers of the drawing variable, up to its first empty part; the
  // defaults when it is missing or empty. True when the variable was read.
  bool loadLayers();
  // Writes the layers into the drawing variable, each followed by ";"; an
  // empty text while the defaults are in use. True when the host took it.
  bool saveLayers() const;
  // Appends the layers (after emptying the list when asked); true when the
  // list is not empty then.
  bool getLayers(CStringList& layers, bool clear) const;
  void getDefaultLayers(CStringList& layers, bool clear) const;

  const CString& getName() const { return m_name; }
  const CString& getKey() const { return m_key; }
  bool usesDefaults() const { return m_defaultsInUse; }

 private:
  CString m_name;
  CString m_key;
  CStringList m_layers;
  CStringList m_defaults;
  bool m_defaultsInUse = true;
};
