# One precompiled header for every target that uses the core: the standard
# library and the JSON library are most of every translation unit's cost.
set(QUORVEL_PCH_HEADERS
  <algorithm> <chrono> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <string> <string_view> <vector> <nlohmann/json.hpp>)

function(quorvel_use_pch target)
  target_precompile_headers(${target} REUSE_FROM quorvel_core)
endfunction()
