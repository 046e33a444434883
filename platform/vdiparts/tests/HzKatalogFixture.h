// The shipped heating valve catalogue loaded for a test, with the preselection the test names.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <afx/collections.h>

#include "vdiparts/HzArmaturContainer.h"

// Loads the shipped catalogue into a new container before each test, which then calls preselect
// with the catalogue ids its global searches should find.
inline CString ShippedValveFolder() { return CString((std::string(VX_DATA_DIR) + "/Support/Armaturen").c_str()); }

struct HzKatalog : ::testing::Test {
  void SetUp() override {
    CStringArray messages;
    // A fatal failure in SetUp makes gtest skip the test body, so no search runs on an empty
    // catalogue.
    ASSERT_GT(c.loadKatalog(ShippedValveFolder(), &messages), 0);
    // Non-fatal, so every load message is reported.
    for (INT_PTR i = 0; i < messages.GetSize(); ++i) ADD_FAILURE() << CStringA(messages[i]).GetString();
  }
  void preselect(std::initializer_list<const wchar_t*> ids) {
    for (const wchar_t* id : ids) {
      // Carries just the catalogue id; the valves come from the loaded catalogue.
      auto* stored = new vxVDIArmaturen::vxArmaturenModell;
      stored->setKatalogId(id);
      c.addGlobal(stored);
    }
  }
  HzArmaturContainer c;
};
