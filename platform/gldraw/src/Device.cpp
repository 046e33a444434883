// The OSMesa rendering context of a device and the call log.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <vector>

#include "internal.h"

namespace gldraw {

namespace {
// Renders into plain memory through OSMesa and keeps a log of calls as text lines. Each device
// owns a context and the pixel buffer it draws into, and one shared pointer names the device bound
// last. Binding, resizing and destroying must keep that pointer, the bound context and the buffer
// address in step, because OSMesa writes straight into the buffer it was given.
bool g_logging = false;
std::vector<std::string>& logLines() {
  static std::vector<std::string> lines;
  return lines;
}

class OsMesaDevice;
// Declared ahead of the class because its methods compare themselves with it.
OsMesaDevice* g_current = nullptr;

class OsMesaDevice : public deviceInterface {
 public:
  OsMesaDevice(void* hdc, unsigned long flags, OSMesaContext ctx) : m_hdc(hdc), m_flags(flags), m_ctx(ctx) {
    // Makes a first buffer of one pixel, so there is memory to bind before a view sets its size.
    resize(1, 1);
  }
  ~OsMesaDevice() override {
    if (g_current == this) {
      // Unbinds first, since both the context and its buffer are about to go.
      OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
      g_current = nullptr;
    }
    OSMesaDestroyContext(m_ctx);
  }
  bool makeCurrent() override {
    GLDRAW_LOG("deviceInterface::makeCurrent");
    // The context being left takes what it still owes.
    if (g_current != this) detail::settleProperties();
    if (!OSMesaMakeCurrent(m_ctx, m_buffer.data(), GL_UNSIGNED_BYTE, m_width, m_height)) return false;
    // Another context's properties are not this one's.
    if (g_current != this) detail::forgetProperties();
    g_current = this;
    return true;
  }
  void finishDrawing() override {
    GLDRAW_LOG("deviceInterface::finishDrawing");
    // glFinish acts on the bound context, so a device that is not current does nothing here.
    if (g_current == this) glFinish();
  }
  unsigned long pixelFormatFlags() const override { return m_flags; }
  void* hdc() const override { return m_hdc; }
  bool resize(int width, int height) override {
    // A size of 0 becomes 1 and 20000 becomes 16384.
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    if (width == m_width && height == m_height) return true;
    m_width = width;
    m_height = height;
    // Old pixels are dropped and all bytes set to 255, opaque white.
    m_buffer.assign(static_cast<size_t>(width) * height * 4, 255);
    // The buffer may have moved, so a current device is bound again at once; others pick up the
    // new address and size in makeCurrent.
    if (g_current == this) return OSMesaMakeCurrent(m_ctx, m_buffer.data(), GL_UNSIGNED_BYTE, m_width, m_height);
    return true;
  }
  int width() const override { return m_width; }
  int height() const override { return m_height; }
  const std::uint8_t* buffer() const override { return m_buffer.data(); }

 private:
  void* m_hdc;
  unsigned long m_flags;
  OSMesaContext m_ctx;
  std::vector<std::uint8_t> m_buffer;
  int m_width = 0, m_height = 0;
};
}  // namespace

void setCallLogging(bool on) { g_logging = on; }
bool isCallLogging() { return g_logging; }
const std::vector<std::string>& callLog() { return logLines(); }
void clearCallLog() { logLines().clear(); }
void logCall(const std::string& line) {
  if (g_logging) logLines().push_back(line);
}

deviceInterface* deviceInterface::create(void* hdc, unsigned long pixelFormatFlags) {
  const int attribs[] = {OSMESA_FORMAT,
                         OSMESA_RGBA,
                         OSMESA_DEPTH_BITS,
                         24,
                         OSMESA_STENCIL_BITS,
                         8,
                         OSMESA_ACCUM_BITS,
                         16,
                         OSMESA_PROFILE,
                         OSMESA_COMPAT_PROFILE,
                         0};
  OSMesaContext ctx = OSMesaCreateContextAttribs(attribs, nullptr);
  // Second try with the older call, asking for the same depth, stencil and accumulation bits.
  if (!ctx) ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 16, nullptr);
  if (!ctx) return nullptr;
  char flags[32];
  std::snprintf(flags, sizeof flags, "0x%lX", pixelFormatFlags);
  logCall(std::string("deviceInterface::create ") + flags);
  return new OsMesaDevice(hdc, pixelFormatFlags, ctx);
}

void deviceInterface::destroy(deviceInterface* device) { delete device; }
deviceInterface* deviceInterface::current() { return g_current; }

}  // namespace gldraw
