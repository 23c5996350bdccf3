#include "app/automations/ToastRow.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/automations/AutomationsLook.h"
#include "app/design/CardStyle.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {
namespace {

constexpr int kMarkSide = 14;
constexpr QMargins kOuterMargins{14, 0, 14, 12};

// The tick or the warning mark, in the ink of the appearance in force.
class ToastMark : public QWidget {
public:
    ToastMark(const bool& isError, QWidget* parent) : QWidget(parent), isError_(isError) {
        setFixedSize(kMarkSide, kMarkSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        design::Icons::paint(
            painter, QRectF(rect()),
            isError_ ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill"),
            (isError_ ? design::badInk() : design::goodInk()).resolved());
    }

private:
    const bool& isError_;
};

}  // namespace

ToastRow::ToastRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.automations.toast"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kOuterMargins);
    auto* card = new design::Card(true, this);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(design::spacing::kSmall);
    line->addWidget(new ToastMark(isError_, card), 0, Qt::AlignTop);
    label_ = autoLabel(
        {}, design::type::kFootnote, QFont::Medium, [this] { return isError_ ? design::badInk() : design::goodInk(); },
        card);
    label_->setWordWrap(true);
    line->addWidget(label_, 1);
    outer->addWidget(card);
    hide();
}

void ToastRow::present(const QString& text, bool isError) {
    isError_ = isError;
    label_->setSourceText(text);
    show();
    update();
}

void ToastRow::dismiss() {
    hide();
    isError_ = false;
}

QString ToastRow::text() const { return isHidden() ? QString() : label_->sourceText(); }

}  // namespace qv::app::pages
