#pragma once
// The application's identity, shared by the desktop file, the metainfo, the
// icon and the single-instance socket.

namespace qv::app::shell {

inline constexpr const char* kApplicationId = "com.quorvel.app";

}  // namespace qv::app::shell
