# Two ways to build faster, both used by the presets.
#
# Precompiled headers: the standard library and third-party headers that nearly every unit of a
# target includes, parsed once per target instead of once per unit. Only headers that never change
# go in (no header of our own), so touching one of ours rebuilds what includes it and no more.
#
# Unity builds: eight source files compiled as one unit share the parse and the code generated for
# the templates they all use (Google Test's above all). Names in a file's anonymous namespace must
# then differ from those of the other files of its target; the compiler says so when they do not.
# A plain build (both OFF) keeps every file's own includes honest.
option(CONTRAIL_PCH "Precompile the standard and third-party headers most units include" ON)
option(CONTRAIL_UNITY "Compile the libraries and the test suite eight files to a unit" OFF)

set(CONTRAIL_PCH_COMMON
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <mutex> <optional> <string> <string_view> <unordered_map> <variant> <vector> <fmt/format.h>)

# contrail_build_faster(TARGET [HEADER ...]): the common precompiled headers and the target's own
# extra ones, and the unity build when it is on.
function(contrail_build_faster target)
  if(CONTRAIL_PCH)
    target_precompile_headers(${target} PRIVATE ${CONTRAIL_PCH_COMMON} ${ARGN})
  endif()
  if(CONTRAIL_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")   # fixtures in the anonymous namespace of an included file
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
