# Writes OUT, a header holding one hash of the files named in LIST (a CMake list in a file),
# each taken with its path relative to ROOT, so that two checkouts of the same sources agree.
file(READ ${LIST} files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 ${f} h)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  string(APPEND all "${rel} ${h}\n")
endforeach()
string(SHA256 sum "${all}")
string(SUBSTRING ${sum} 0 16 short)
file(WRITE ${OUT} "#pragma once\n// Made by the build from the sources of the hero's step and of the reachability checker.\n#include <cstdint>\nnamespace game {\ninline constexpr std::uint64_t step_sources_hash = 0x${short}ULL;\n}\n")
