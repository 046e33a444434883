// Process-wide named variables ("drawing variables" of the modules):
// integers, reals and texts by name, each with a save type (0 kept with the
// settings, 1 for the session, other values as the caller defines).
//
// Values live in this process. A host that keeps them elsewhere (in the
// drawing) installs a store with SetStore; calls then go to that store.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API CVexaroVarsMgr {
 public:
  // Where variables are kept when not in this process.
  class IStore {
   public:
    virtual ~IStore() = default;
    // False when the variable does not exist.
    virtual bool Get(const wchar_t* name, CString& value, int saveType) = 0;
    virtual bool Set(const wchar_t* name, const wchar_t* value, int saveType) = 0;
  };

  static CVexaroVarsMgr* GetInstance();
  // Installs a store (null: back to this process's values). Not owned.
  static void SetStore(IStore* store);

  // Creates the variable (or overwrites it) with the value.
  static bool make(const wchar_t* name, int value, int saveType = 1);
  static bool make(const wchar_t* name, double value, int saveType = 1);
  static bool make(const wchar_t* name, const wchar_t* value, int saveType = 1);
  // Sets the value (creating the variable when missing).
  static bool set(const wchar_t* name, int value, int saveType = 1);
  static bool set(const wchar_t* name, double value, int saveType = 1);
  static bool set(const wchar_t* name, const wchar_t* value, int saveType = 1);
  // Reads the value; false and the value unchanged when the variable does
  // not exist.
  static bool get(const wchar_t* name, int& value, int saveType = 1);
  static bool get(const wchar_t* name, double& value, int saveType = 1);
  static bool get(const wchar_t* name, CString& value, int saveType = 1);
  // Removes a variable of this process; true when it existed.
  static bool remove(const wchar_t* name);
};
