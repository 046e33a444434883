// Points the registry stand-in at a file of the test's own while it lives,
// so that tests never touch the user's settings.
#pragma once

#include <afx/registry.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TestRegistryScope {
 public:
  explicit TestRegistryScope(const char* name) {
    m_file = std::filesystem::temp_directory_path() /
             (std::string("vx_reg_") + name + "_" + std::to_string(::getpid()) + ".vxreg");
    std::filesystem::remove(m_file);
    if (const char* old = std::getenv("VX_REGISTRY_FILE")) m_old = old, m_hadOld = true;
    setenv("VX_REGISTRY_FILE", m_file.c_str(), 1);
    AfxRegistryReset();
  }
  ~TestRegistryScope() {
    if (m_hadOld)
      setenv("VX_REGISTRY_FILE", m_old.c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::filesystem::remove(m_file);
  }
  const std::filesystem::path& file() const { return m_file; }

 private:
  std::filesystem::path m_file;
  std::string m_old;
  bool m_hadOld = false;
};
