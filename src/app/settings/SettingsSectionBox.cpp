#include "app/settings/SettingsSectionBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FlowLayout.h"
#include "app/settings/SettingsGroups.h"

namespace qv::app::pages {

namespace {

constexpr int kSectionHeadingGap = 8;      // between the title and its note capsule
constexpr int kSectionHeadingLineGap = 4;  // when the capsule wraps
constexpr QMargins kSectionCapsulePadding{7, 2, 7, 2};
constexpr int kSectionFlashMs = 1200;

// The note beside a section's title, on a capsule.
class SettingsNoteCapsule : public QWidget {
public:
    SettingsNoteCapsule(const QString& note, QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(kSectionCapsulePadding);
        auto* label = design::plainTextLabel(
            note, design::type::kCaption, QFont::Normal, [] { return design::subtitleInk(); }, this);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::wellFill()));
        const QRectF box = QRectF(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

QWidget* sectionHeading(const SettingsSectionFrame& frame, design::SectionLabel** title, QWidget* parent) {
    if (frame.heading == SettingsHeading::none) return nullptr;
    auto* row = new QWidget(parent);
    auto* flow = new design::FlowLayout(row, {kSectionHeadingGap, kSectionHeadingLineGap, design::FlowAlignment::Top});
    *title = new design::SectionLabel(QString::fromUtf8(frame.title), row);
    flow->addWidget(*title);
    if (frame.heading == SettingsHeading::header && *frame.note)
        flow->addWidget(new SettingsNoteCapsule(QString::fromUtf8(frame.note), row));
    return row;
}

}  // namespace

SettingsSectionBox::SettingsSectionBox(const SettingsSectionFrame& frame, QWidget* card, QWidget* parent)
    : QWidget(parent), frame_(frame), card_(card) {
    setObjectName(QStringLiteral("qv.settings.section.") + QLatin1String(frame.key));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kSmall);
    if (QWidget* heading = sectionHeading(frame, &title_, this)) column->addWidget(heading);
    if (card && frame.group == SettingsGroup::overview) {
        column->addWidget(card);  // on the page itself, not on a card
    } else if (card) {
        auto* box = new design::Card(true);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->addWidget(card);
        column->addWidget(box);
    }
    setFooter(QString::fromUtf8(frame.footer));
    flashTimer_.setSingleShot(true);
    flashTimer_.setInterval(kSectionFlashMs);
    connect(&flashTimer_, &QTimer::timeout, this, [this] { update(); });
}

QString SettingsSectionBox::key() const { return QString::fromLatin1(frame_.key); }

void SettingsSectionBox::setTitle(const QString& text) {
    if (title_) title_->setSourceText(text);
}

QString SettingsSectionBox::title() const { return title_ ? title_->sourceText() : QString(); }

void SettingsSectionBox::setFooter(const QString& text) {
    if (!footer_) {
        if (text.isEmpty()) return;
        footer_ = design::plainTextLabel(
            text, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this);
        footer_->setWordWrap(true);
        layout()->addWidget(footer_);
    }
    footer_->setSourceText(text);
    footer_->setVisible(!text.isEmpty());
}

QString SettingsSectionBox::footer() const { return footer_ ? footer_->sourceText() : QString(); }

void SettingsSectionBox::flash() {
    flashTimer_.start();
    update();
}

void SettingsSectionBox::paintEvent(QPaintEvent*) {
    if (!flashTimer_.isActive()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::accentTile()));
    const qreal radius = design::CardStyle::radius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

}  // namespace qv::app::pages
