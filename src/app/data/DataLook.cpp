#include "app/data/DataLook.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"

namespace qv::app::pages {
namespace {

constexpr int kPadding = 16;

}  // namespace

design::StyledLabel* dataLabel(const QString& text, qreal size, QFont::Weight weight,
                               std::function<design::Color()> color, QWidget* parent, design::FontDesign face) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent, face);
}

DataSheetFrame::DataSheetFrame(const QString& title, QSize minimum, QWidget* parent) : design::SheetSurface(parent) {
    setMinimumSize(minimum);
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kPadding, 0, 0);
    outer->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kPadding, 0, kPadding, 0);
    title_ = dataLabel(
        title, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    title_->setWordWrap(true);
    header->addWidget(title_, 1);
    auto* done = new design::QVBtn(
        QStringLiteral("Done"), design::QVBtnKind::primary, [this] { emit doneRequested(); }, this);
    done->setObjectName(QStringLiteral("qv.data.sheet.done"));
    done->setSmall(true);
    header->addWidget(done, 0, Qt::AlignTop);
    outer->addLayout(header);
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(content_, 1);
}

void DataSheetFrame::setTitle(const QString& title) { title_->setSourceText(title); }
QString DataSheetFrame::title() const { return title_->sourceText(); }

void DataSheetFrame::presentOver(QWidget* page) {
    design::presentSheet(page, this, &DataSheetFrame::doneRequested);
    setFocus();
}

}  // namespace qv::app::pages
