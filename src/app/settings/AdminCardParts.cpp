#include "app/settings/AdminCardParts.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "core/text/LocaleNumbers.h"

namespace qv::app::pages::settings {

QVBoxLayout* adminCardColumn(QWidget* card) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);
    return column;
}

design::StyledLabel* adminCaption(const QString& text, QWidget* parent, std::function<design::Color()> ink) {
    if (!ink) ink = [] { return design::idleGrey(); };
    auto* label = design::plainTextLabel(text, design::type::kCaption, QFont::Normal, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

void showSetUpLine(design::StyledLabel* line, const QString& text, bool working) {
    line->setSourceText(text);
    line->setColorSource([working] { return working ? design::goodInk() : design::idleGrey(); });
}

QLineEdit* adminField(const QString& label, const QString& placeholder, QVBoxLayout* into, QWidget* parent, bool masked,
                      design::StyledLabel** labelOut) {
    auto* block = new QVBoxLayout;
    block->setSpacing(design::spacing::kTight);
    auto* title = design::plainTextLabel(
        label, design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, parent);
    block->addWidget(title);
    if (labelOut) *labelOut = title;
    QWidget* well = nullptr;
    auto* edit = design::formTextField(placeholder, &well, parent);
    edit->setAccessibleName(label);
    if (masked) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhHiddenText);
    }
    block->addWidget(well);
    into->addLayout(block);
    return edit;
}

design::StyledLabel* adminFieldNote(QLineEdit* field, QVBoxLayout* into, QWidget* parent) {
    auto* note = design::fieldNote(parent);
    note->setObjectName(QStringLiteral("qv.fieldNote"));
    into->addWidget(note);
    QObject::connect(field, &QLineEdit::textEdited, note, [note] { design::setFieldNote(note, {}); });
    return note;
}

bool showFieldProblem(design::StyledLabel* note, const std::string& problem) {
    design::setFieldNote(note, problem);
    return !problem.empty();
}

formrules::WholeNumber readWholeNumberBox(const QLineEdit* box, std::int64_t lowest, std::int64_t highest) {
    QString plain = box->text();
    plain.remove(QString::fromStdString(localeGroupingSeparator()));
    return formrules::readWholeNumber(plain.toStdString(), lowest, highest, localeDecimalSeparator());
}

design::QVBtn* adminButton(const QString& title, std::function<void()> action, QWidget* parent) {
    auto* button = new design::QVBtn(title, design::QVBtnKind::plain, std::move(action), parent);
    button->setSmall(true);
    return button;
}

}  // namespace qv::app::pages::settings
