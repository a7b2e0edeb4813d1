// One libFuzzer program per reader; GLADEFALL_FUZZ_READER names it (fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "fuzz/readers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const gf::fuzz::Reader* reader = [] {
    gf::Log::setEcho(false); // refusals are expected by the thousand
    return gf::fuzz::findReader(GLADEFALL_FUZZ_READER);
  }();
  reader->feed(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
