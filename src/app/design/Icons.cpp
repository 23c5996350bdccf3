#include "app/design/Icons.h"

#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcIcons, "quorvel.design.icons")

namespace qv::design {
namespace {

constexpr auto kNamesResource = ":/icons/names.txt";
constexpr auto kIconDirectory = ":/icons";
// A symbol glyph is a little taller than the cap height of its font.
constexpr qreal kSideForPoint = 1.2;
constexpr qreal kDisabledOpacity = 0.4;

QSet<QString>& warnedNames() {
    static QSet<QString> names;
    return names;
}

void warnOnce(const QString& symbol, const char* what) {
    if (warnedNames().contains(symbol)) return;
    warnedNames().insert(symbol);
    qCWarning(lcIcons) << what << symbol;
}

QSize pixelSize(int size, qreal dpr) {
    const int side = std::max(1, static_cast<int>(std::lround(size * std::max(dpr, 0.01))));
    return {side, side};
}

void tint(QImage& image, const QColor& color) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
}

QImage blank(int size, qreal dpr) {
    QImage image(pixelSize(size, dpr), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    return image;
}

class SymbolIconEngine : public QIconEngine {
public:
    SymbolIconEngine(QString symbol, QColor tint) : symbol_(std::move(symbol)), tint_(tint) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        if (mode == QIcon::Disabled) painter->setOpacity(painter->opacity() * kDisabledOpacity);
        Icons::paint(*painter, rect, symbol_, tint_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        QColor color = tint_;
        if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * kDisabledOpacity);
        return Icons::pixmap(symbol_, std::min(size.width(), size.height()), color, scale);
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(symbol_, tint_); }
    QString key() const override { return QStringLiteral("qv.symbol"); }

private:
    QString symbol_;
    QColor tint_;
};

}  // namespace

Icons::Table Icons::parseNames(const QString& text, const QString& directory, QStringList* problems) {
    static const QRegularExpression symbolPattern(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"));
    static const QRegularExpression materialPattern(QStringLiteral("^[a-z0-9_]+(-fill)?$"));
    Table table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The material name becomes part of a resource path: only plain names pass.
        if (parts.size() != 2 || !symbolPattern.match(parts[0]).hasMatch() ||
            !materialPattern.match(parts[1]).hasMatch()) {
            if (problems) problems->append(QStringLiteral("line %1: %2").arg(i + 1).arg(line));
            continue;
        }
        table.insert(parts[0], directory + QLatin1Char('/') + parts[1] + QStringLiteral(".svg"));
    }
    return table;
}

const Icons::Table& Icons::table() {
    static const Table bundled = [] {
        QFile file(QString::fromLatin1(kNamesResource));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcIcons) << "the icon names list is missing";
            return Table{};
        }
        QStringList problems;
        Table parsed = parseNames(QString::fromUtf8(file.readAll()), QString::fromLatin1(kIconDirectory), &problems);
        for (const QString& problem : problems) qCWarning(lcIcons) << "icon names list:" << problem;
        return parsed;
    }();
    return bundled;
}

bool Icons::isKnown(const QString& symbol) { return table().contains(symbol); }

std::optional<QString> Icons::resourcePath(const QString& symbol) {
    const auto it = table().constFind(symbol);
    if (it == table().constEnd()) return std::nullopt;
    return *it;
}

QImage Icons::fallbackImage(int size, const QColor& color, qreal dpr) {
    QImage image = blank(size, dpr);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = size;
    const qreal line = std::max(1.0, side / 12.0);
    const QRectF frame(line, line, side - 2 * line, side - 2 * line);
    painter.setPen(QPen(color, line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, side / 6.0, side / 6.0);
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(side * 0.62)));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(frame, Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

QImage Icons::image(const QString& symbol, int size, const QColor& color, qreal dpr) {
    if (size <= 0) return {};
    const auto path = resourcePath(symbol);
    if (!path) {
        warnOnce(symbol, "unknown icon symbol");
        return fallbackImage(size, color, dpr);
    }
    // Drawn by Qt's SVG image plugin, which Qt opens for the first icon drawn
    // afresh: a start whose icons are all kept does not load Qt SVG at all.
    QImageReader reader(*path, "svg");
    reader.setScaledSize(pixelSize(size, dpr));
    QImage image = reader.read();
    if (image.isNull()) {
        warnOnce(symbol, "icon file missing or unreadable for");
        return fallbackImage(size, color, dpr);
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    tint(image, color);
    return image;
}

QString Icons::imageKey(const QString& symbol, int size, const QColor& color, qreal dpr) {
    return QStringLiteral("qv.icon|%1|%2|%3|%4")
        .arg(symbol)
        .arg(size)
        .arg(color.rgba64().toArgb32(), 8, 16, QLatin1Char('0'))
        .arg(dpr);
}

QPixmap Icons::pixmap(const QString& symbol, int size, const QColor& color, qreal dpr) {
    if (size <= 0) return {};
    const QString key = imageKey(symbol, size, color, dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;
    cached = QPixmap::fromImage(image(symbol, size, color, dpr));
    QPixmapCache::insert(key, cached);
    return cached;
}

QIcon Icons::icon(const QString& symbol, const QColor& color) { return QIcon(new SymbolIconEngine(symbol, color)); }

void Icons::paint(QPainter& painter, const QRectF& rect, const QString& symbol, const QColor& color) {
    const qreal side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    const int size = std::max(1, static_cast<int>(std::lround(side)));
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pix = pixmap(symbol, size, color, dpr);
    const QPointF topLeft(rect.center().x() - size / 2.0, rect.center().y() - size / 2.0);
    painter.drawPixmap(topLeft, pix);
}

qreal Icons::sideForFontSize(qreal pointSize) { return pointSize * kSideForPoint; }

SymbolView::SymbolView(const QString& symbol, qreal fontSize, std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), symbol_(symbol), side_(Icons::sideForFontSize(fontSize)), color_(std::move(color)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

void SymbolView::setBoxWidth(int width) {
    boxWidth_ = width;
    updateGeometry();
}

QSize SymbolView::sizeHint() const {
    const int side = static_cast<int>(std::ceil(side_));
    return {std::max(side, boxWidth_), side};
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box(QPointF(0, 0), QSizeF(size()));
    const QRectF square(box.center().x() - side_ / 2, box.center().y() - side_ / 2, side_, side_);
    Icons::paint(painter, square, symbol_, color_ ? color_() : palette().color(QPalette::WindowText));
}

int Icons::warnedCount() { return static_cast<int>(warnedNames().size()); }

}  // namespace qv::design
