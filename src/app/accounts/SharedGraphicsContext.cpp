#include "app/accounts/SharedGraphicsContext.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Qt's own setter of the process's shared context: exported by Qt GUI for its
// other modules and what it calls itself when the attribute is set at start,
// but declared in no public header.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace qv::app::pages {

void shareGraphicsContexts() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Without a GL driver the context stays invalid and the engine draws in
    // software, as it would with the attribute set at start.
    context->create();
    qt_gl_set_global_share_context(context);
}

}  // namespace qv::app::pages
