// A test wrapper that answers the drawing-variable operations from memory,
// the way the CAD bridge's variable store behaves: get writes its output only
// when the variable exists, set changes only an existing one, define creates
// only a missing one, store does both. The module type is not looked at.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

#include "StubCadWrapper.h"

class VariableStoreWrapper : public StubCadWrapper {
 public:
  using Value = std::variant<CString, int, double>;

  int getStringVariable(enModuletype, CString name, CString& value, int saveKind) override {
    return get(name, saveKind, value);
  }
  int getIntVariable(enModuletype, CString name, int& value, int saveKind) override {
    return get(name, saveKind, value);
  }
  int getDoubleVariable(enModuletype, CString name, double& value, int saveKind) override {
    return get(name, saveKind, value);
  }
  int setStringVariable(enModuletype, CString name, CString value, int saveKind) override {
    return set(name, saveKind, Value(value));
  }
  int setIntVariable(enModuletype, CString name, int value, int saveKind) override {
    return set(name, saveKind, Value(value));
  }
  int setDoubleVariable(enModuletype, CString name, double value, int saveKind) override {
    return set(name, saveKind, Value(value));
  }
  int defineStringVariable(enModuletype, CString name, CString value, int saveKind) override {
    return define(name, saveKind, Value(value));
  }
  int defineIntVariable(enModuletype, CString name, int value, int saveKind) override {
    return define(name, saveKind, Value(value));
  }
  int defineDoubleVariable(enModuletype, CString name, double value, int saveKind) override {
    return define(name, saveKind, Value(value));
  }
  int storeStringVariable(enModuletype, CString name, CString value, int saveKind) override {
    return store(name, saveKind, Value(value));
  }
  int storeIntVariable(enModuletype, CString name, int value, int saveKind) override {
    return store(name, saveKind, Value(value));
  }
  int storeDoubleVariable(enModuletype, CString name, double value, int saveKind) override {
    return store(name, saveKind, Value(value));
  }

 private:
  using Key = std::pair<std::wstring, int>;

  static Key keyOf(const CString& name, int saveKind) { return {std::wstring(name.GetString()), saveKind}; }

  template <class T>
  int get(const CString& name, int saveKind, T& out) const {
    auto it = m_values.find(keyOf(name, saveKind));
    if (it == m_values.end()) return 0;
    const T* v = std::get_if<T>(&it->second);
    if (!v) return 0;
    out = *v;
    return 1;
  }
  int set(const CString& name, int saveKind, Value value) {
    auto it = m_values.find(keyOf(name, saveKind));
    if (it == m_values.end()) return 0;
    it->second = std::move(value);
    return 1;
  }
  int define(const CString& name, int saveKind, Value value) {
    m_values.try_emplace(keyOf(name, saveKind), std::move(value));
    return 1;
  }
  int store(const CString& name, int saveKind, Value value) {
    m_values.insert_or_assign(keyOf(name, saveKind), std::move(value));
    return 1;
  }

  std::map<Key, Value> m_values;
};
