#include "app/diagnosis/DiagNoteCard.h"

#include <QVBoxLayout>

#include "app/design/DiagnosisTypeRoles.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/diagnosis/DiagText.h"
#include "app/kit/CardTitle.h"

namespace qv::app::pages {
namespace {

constexpr int kNoteCardSpacing = 12;

}  // namespace

DiagNoteCard::DiagNoteCard(const QString& title, QWidget* action, QWidget* parent) : design::Card(true, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kNoteCardSpacing);
    column->addWidget(new design::QVCardTitle(title, std::nullopt, this));
    body_ = diagLabel(
        QString(), design::type::kBody, QFont::Normal, [] { return design::idleGrey(); }, this);
    body_->setWordWrap(true);
    column->addWidget(body_);
    if (action) column->addWidget(action, 0, Qt::AlignLeft);
    setAccessibleName(title);
}

void DiagNoteCard::setBody(const QString& body) { setDiagText(body_, body); }

QString DiagNoteCard::body() const { return body_->sourceText(); }

}  // namespace qv::app::pages
