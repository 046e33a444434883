// A drawing made the working one for a test, entities in its model space,
// the drawing saved for the independent reader, and byte patterns.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PageReaders.h"
#include "arx/arx.h"
#include "cadcommon/EditorServices.h"

class CWorkingDrawing {
 public:
  CWorkingDrawing() : m_db(std::make_unique<AcDbDatabase>(true)) {
    m_prev = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
  }
  ~CWorkingDrawing() {
    acdbHostApplicationServices()->setWorkingDatabase(m_prev);
    std::error_code ignored;
    for (const std::string& file : m_files) std::filesystem::remove(file, ignored);
  }
  CWorkingDrawing(const CWorkingDrawing&) = delete;
  CWorkingDrawing& operator=(const CWorkingDrawing&) = delete;

  AcDbDatabase* db() { return m_db.get(); }
  AcDbObjectId Add(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, m_db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    ms->close();
    return id;
  }
  // Writes the drawing as DXF; the file goes with the fixture.
  std::string Save(const char* name) {
    const std::string file =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
    m_files.push_back(file);
    std::wstring why;
    EXPECT_EQ(m_db->dxfOut(std::wstring(file.begin(), file.end()).c_str(), &why), Acad::eOk);
    return file;
  }

 private:
  std::unique_ptr<AcDbDatabase> m_db;
  AcDbDatabase* m_prev = nullptr;
  std::vector<std::string> m_files;  // every file saved, removed with the fixture
};

// The reader script's output for the arguments.
inline std::string ReadDxfWithEzdxf(const std::string& args) {
  std::string out;
  EXPECT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " " +
                                   pagereaders::quote(std::string(VX_KDUI_TEST_DIR) + "/dxf_reader.py") + " " + args,
                               out))
      << out;
  return out;
}

// Bytes 0, 1, 2 ... 250, 0, 1 ... (a prime period, so that no chunk looks like another).
inline std::vector<unsigned char> Pattern(int n, int start = 0) {
  std::vector<unsigned char> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<unsigned char>((i + start) % 251);
  return v;
}

inline std::string Hex(const std::vector<unsigned char>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}
