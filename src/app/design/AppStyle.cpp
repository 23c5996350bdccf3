#include "app/design/AppStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>

#include "app/design/Icons.h"
#include "app/design/Palette.h"

namespace qv::design {
namespace {

// The overflow arrow, painted when shown, in the ink of the moment.
class ExtensionArrow : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        Icons::paint(*painter, rect, QStringLiteral("chevron.right"), QColor(subtitleInk()));
        painter->restore();
    }
    // Qt's own leaves the pixmap's pixels as they come.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new ExtensionArrow; }
    QString key() const override { return QStringLiteral("qv.extensionArrow"); }
};

class AppStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return QIcon(new ExtensionArrow);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

QStyle* makeAppStyle(QStyle* base) { return new AppStyle(base); }

void installAppStyle() {
    if (dynamic_cast<AppStyle*>(QApplication::style())) return;
    // The proxy takes the current style over; the application owns the proxy.
    QApplication::setStyle(makeAppStyle(nullptr));
    // Text in the platform's font is drawn as the design's faces are: unhinted.
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
}

}  // namespace qv::design
