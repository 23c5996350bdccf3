#include "app/shell/DemoBanner.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"

namespace qv::app::shell {

namespace {
using namespace qv::design;

constexpr qreal kTextSize = design::type::kNote;
constexpr int kPadX = 16;
constexpr int kPadY = 8;
constexpr int kRowGap = 14;
constexpr int kColumnGap = 3;

QFont bannerFont() { return themedFont(FontDesign::Default, kTextSize, QFont::Medium); }
QColor bannerInk() { return design::inverseInk().resolved(); }
QColor bannerFill() { return design::titleInk().resolved(); }

// The sentence with its bold lead, centred, wrapping at `width` (none: one line).
void buildDocument(QTextDocument& document, qreal width) {
    document.setDefaultFont(bannerFont());
    document.setDocumentMargin(0);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setHtml(QStringLiteral("<b>%1</b>%2")
                         .arg(QString::fromUtf8(DemoBanner::kLead).toHtmlEscaped(),
                              QString::fromUtf8(DemoBanner::kSentence).toHtmlEscaped()));
    if (width > 0) document.setTextWidth(width);
}
}  // namespace

// ---- DemoLink ----------------------------------------------------------------

DemoLink::DemoLink(const QString& title, QUrl target, QWidget* parent)
    : QAbstractButton(parent), target_(std::move(target)) {
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    repaintOnAppearanceChange(this);
    connect(this, &QAbstractButton::clicked, this, [this] { design::openLink(target_); });
}

QSize DemoLink::sizeHint() const {
    const QFontMetricsF metrics(bannerFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 1,
            static_cast<int>(std::ceil(metrics.height()))};
}

void DemoLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = bannerFont();
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(bannerInk());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

// ---- DemoBanner --------------------------------------------------------------

DemoBanner::DemoBanner(AppModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      link_(new DemoLink(QString::fromUtf8(kLinkTitle), QUrl(QString::fromUtf8(kSite)), this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // One element for accessibility: the sentence and the link together.
    setAccessibleName(QString::fromUtf8(kLead) + QString::fromUtf8(kSentence) + QStringLiteral(" ") +
                      QString::fromUtf8(kLinkTitle));
    repaintOnAppearanceChange(this);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] {
        updateGeometry();
        resizeEvent(nullptr);
    });
    connect(&model_, &AppModel::summaryChanged, this, &DemoBanner::follow);
    follow();
}

void DemoBanner::follow() { setVisible(model_.isDemo()); }

qreal DemoBanner::sentenceWidth() const {
    QTextDocument document;
    buildDocument(document, 0);
    return document.idealWidth();
}

bool DemoBanner::fitsRow(int width) const {
    return 2 * kPadX + sentenceWidth() + kRowGap + link_->sizeHint().width() <= width;
}

QSize DemoBanner::sizeHint() const {
    const int width = static_cast<int>(std::ceil(2 * kPadX + sentenceWidth() + kRowGap + link_->sizeHint().width()));
    return {width, heightForWidth(width)};
}

QSize DemoBanner::minimumSizeHint() const { return {2 * kPadX + link_->sizeHint().width(), heightForWidth(200)}; }

QRectF DemoBanner::textRectFor(int width, bool row) const {
    QTextDocument document;
    if (row) {
        buildDocument(document, 0);
        const qreal w = document.idealWidth();
        const qreal h = document.size().height();
        const qreal rowWidth = w + kRowGap + link_->sizeHint().width();
        const qreal rowHeight = std::max<qreal>(h, link_->sizeHint().height());
        return QRectF((width - rowWidth) / 2, kPadY + (rowHeight - h) / 2, w, h);
    }
    const qreal available = std::max(1, width - 2 * kPadX);
    buildDocument(document, available);
    return QRectF(kPadX, kPadY, available, document.size().height());
}

int DemoBanner::heightForWidth(int width) const {
    const bool row = fitsRow(width);
    const QRectF text = textRectFor(width, row);
    const int linkHeight = link_->sizeHint().height();
    const qreal content = row ? std::max<qreal>(text.height(), linkHeight) : text.height() + kColumnGap + linkHeight;
    return static_cast<int>(std::ceil(content)) + 2 * kPadY;
}

void DemoBanner::resizeEvent(QResizeEvent*) {
    row_ = fitsRow(width());
    const QRectF text = textRectFor(width(), row_);
    const QSize link = link_->sizeHint();
    if (row_) {
        link_->setGeometry(static_cast<int>(std::round(text.right() + kRowGap)),
                           static_cast<int>(std::round(text.center().y() - link.height() / 2.0)), link.width(),
                           link.height());
    } else {
        link_->setGeometry((width() - link.width()) / 2, static_cast<int>(std::round(text.bottom() + kColumnGap)),
                           link.width(), link.height());
    }
}

void DemoBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), bannerFill());
    QTextDocument document;
    const QRectF text = textRectFor(width(), row_);
    buildDocument(document, row_ ? 0 : text.width());
    painter.translate(text.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, bannerInk());
    document.documentLayout()->draw(&painter, context);
}

}  // namespace qv::app::shell
