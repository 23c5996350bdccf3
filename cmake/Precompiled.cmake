# One precompiled header for every target that uses the core: the standard
# library and the JSON library are most of every translation unit's cost.
set(QUORVEL_PCH_HEADERS
  <algorithm> <chrono> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <string> <string_view> <vector> <nlohmann/json.hpp>)

function(quorvel_use_pch target)
  target_precompile_headers(${target} REUSE_FROM quorvel_core_base)
endfunction()

# The widget code's own header, on top: Qt's headers dominate its build time.
set(QUORVEL_UI_PCH_HEADERS ${QUORVEL_PCH_HEADERS}
  <QtCore/QObject> <QtCore/QString> <QtCore/QTimer> <QtGui/QColor> <QtGui/QFont>
  <QtGui/QPainter> <QtGui/QPainterPath> <QtWidgets/QWidget> <QtWidgets/QLabel>
  <QtWidgets/QApplication>)

function(quorvel_use_ui_pch target)
  target_precompile_headers(${target} REUSE_FROM quorvel_design)
endfunction()
