#include "app/diagnosis/DiagRowsCard.h"

#include <QVBoxLayout>

#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagRowList.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {
namespace {

constexpr int kCardSpacing = 12;

}  // namespace

void setCardTitle(design::QVCardTitle* title, const QString& text, const std::optional<QString>& note) {
    if (title->text() != text) title->setText(text);
    if (title->note() != note) title->setNote(note);
}

DiagRowsCard::DiagRowsCard(QWidget* parent) : design::Card(true, parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kCardSpacing);
    title_ = new design::QVCardTitle(QString(), std::nullopt, this);
    column_->addWidget(title_);
    list_ = new DiagRowList(this);
    column_->addWidget(list_);
}

void DiagRowsCard::setContent(const QString& title, const std::optional<QString>& note, const DiagRows& rows,
                              const std::optional<std::string>& footnote) {
    setCardTitle(title_, title, note);
    if (accessibleName() != title) setAccessibleName(title);
    list_->setRows(rows);
    if (!footnote) {
        delete footnote_;
        footnote_ = nullptr;
    } else if (footnote_) {
        setDiagText(footnote_, QString::fromStdString(*footnote));
    } else {
        footnote_ = diagCapsLabel(
            QString::fromStdString(*footnote), design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); },
            this);
        footnote_->setWordWrap(true);
        column_->insertWidget(column_->indexOf(list_) + 1, footnote_);
    }
}

}  // namespace qv::app::pages
