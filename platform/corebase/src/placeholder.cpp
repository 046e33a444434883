// placeholder, removed once real sources exist
namespace { [[maybe_unused]] int vx_placeholder; }
