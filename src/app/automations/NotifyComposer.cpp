#include "app/automations/NotifyComposer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/automations/AutomationsLook.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Chips.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/TextWell.h"
#include "core/fields/ReadingText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kEditorHeight = 84;
constexpr double kChipGap = 6;

design::FlowSpec chipFlow() { return {kChipGap, kChipGap, design::FlowAlignment::Top}; }

}  // namespace

NotifyComposer::NotifyComposer(const QString& text, FieldGroups groups, ValueLookup value,
                               std::optional<ServerSettings> settings, QWidget* parent)
    : QWidget(parent), groups_(std::move(groups)), value_(std::move(value)), settings_(std::move(settings)) {
    setObjectName(QStringLiteral("qv.automations.composer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(design::spacing::kSnug);

    editor_ = new QPlainTextEdit(this);
    editor_->setPlaceholderText(QStringLiteral("What to say"));
    editor_->setFixedHeight(kEditorHeight);
    editor_->setFrameShape(QFrame::NoFrame);
    // The design's well behind the text, as the other fields have.
    design::restyleOnAppearanceChange(editor_, [editor = editor_] {
        editor->setFont(design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal));
        QPalette colours = editor->palette();
        colours.setColor(QPalette::Base, design::wellFill().resolved());
        colours.setColor(QPalette::Text, design::titleInk().resolved());
        editor->setPalette(colours);
    });
    editor_->setPlainText(text);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        refreshPreview();
        emit textChanged(this->text());
    });
    column->addWidget(editor_);

    auto* chipHolder = new QWidget(this);
    chips_ = new design::FlowLayout(chipHolder, chipFlow());
    for (const auto& quick : offeredQuickVariables(groups_)) {
        const auto current = value_ ? value_(quick.field) : std::nullopt;
        const QString valueText =
            current && !current->isNull()
                ? QString::fromStdString(fields::formatTelemetryValue(quick.field, *current, settings_))
                : QString();
        chips_->addWidget(chip(
            QString::fromLatin1(quick.label), valueText, false,
            [this, token = QString::fromLatin1(quick.token)] {
                insertToken(QLatin1Char('{') + token + QLatin1Char('}'));
            },
            chipHolder));
    }
    auto* all = new design::QVChip(QStringLiteral("All values\u2026"), false, std::nullopt, {}, chipHolder);
    all->setAction([this, all] {
        setSearchShown(search_->isHidden());
        all->setOn(!search_->isHidden());
    });
    chips_->addWidget(all);
    column->addWidget(chipHolder);

    search_ = new QWidget(this);
    auto* searchColumn = new QVBoxLayout(search_);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    searchColumn->setSpacing(design::spacing::kSnug);
    query_ = new QLineEdit;
    query_->setPlaceholderText(QStringLiteral("Search anything the car reports \u2014 speed, pack temp, solar\u2026"));
    query_->setClearButtonEnabled(true);
    searchColumn->addWidget(new design::TextWell(query_, nullptr, 36, search_));
    connect(query_, &QLineEdit::textChanged, this, [this] { rebuildResults(); });
    resultsHolder_ = new QWidget(search_);
    results_ = new design::FlowLayout(resultsHolder_, chipFlow());
    searchColumn->addWidget(resultsHolder_);
    nothing_ = autoLabel(
        QStringLiteral("Nothing matches."), design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); },
        search_);
    searchColumn->addWidget(nothing_);
    search_->hide();
    column->addWidget(search_);

    preview_ = autoLabel(
        {}, design::type::kCallout, QFont::Normal, [] { return design::idleGrey(); }, this);
    preview_->setWordWrap(true);
    column->addWidget(preview_);
    refreshPreview();
}

QWidget* NotifyComposer::chip(const QString& label, const QString& value, bool, std::function<void()> action,
                              QWidget* parent) {
    const QString text = value.isEmpty() ? label : label + QStringLiteral("  ") + value;
    auto* made = new design::QVChip(text, false, std::nullopt, std::move(action), parent);
    made->setToolTip(design::plainToolTip(value.isEmpty() ? label : label + QStringLiteral(": ") + value));
    chipLabels_ << label;
    return made;
}

QString NotifyComposer::text() const { return editor_->toPlainText(); }

void NotifyComposer::setText(const QString& text) { editor_->setPlainText(text); }

void NotifyComposer::insertToken(const QString& token) {
    auto cursor = editor_->textCursor();
    // QTextCursor counts positions as the UTF-16 offsets of a plain text.
    const auto done = insertAtCaret(text(), TextSelection{cursor.selectionStart(), cursor.selectionEnd()}, token);
    editor_->setPlainText(done.text);
    cursor = editor_->textCursor();
    cursor.setPosition(done.caret);
    editor_->setTextCursor(cursor);
    editor_->setFocus();
}

QStringList NotifyComposer::chipLabels() const { return chipLabels_; }
QStringList NotifyComposer::searchResults() const { return resultKeys_; }

void NotifyComposer::setSearchShown(bool shown) {
    search_->setVisible(shown);
    if (shown) {
        rebuildResults();
        query_->setFocus();
    }
}

void NotifyComposer::setSearchQuery(const QString& query) { query_->setText(query); }

void NotifyComposer::rebuildResults() {
    while (auto* item = results_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    resultKeys_.clear();
    for (const auto& key : matchingFields(groups_, query_->text().toStdString())) {
        const auto current = value_ ? value_(key) : std::nullopt;
        const QString valueText = current && !current->isNull()
                                      ? QString::fromStdString(fields::formatTelemetryValue(key, *current, settings_))
                                      : QStringLiteral("\u2014");
        const QString qkey = QString::fromStdString(key);
        const QString text = QString::fromStdString(splitCamelCase(key)) + QStringLiteral("  ") + valueText;
        results_->addWidget(new design::QVChip(
            text, false, std::nullopt, [this, qkey] { insertToken(QLatin1Char('{') + qkey + QLatin1Char('}')); },
            resultsHolder_));
        resultKeys_ << qkey;
    }
    nothing_->setVisible(resultKeys_.isEmpty());
}

QString NotifyComposer::preview() const { return preview_->isHidden() ? QString() : preview_->sourceText(); }

void NotifyComposer::refreshPreview() {
    const auto current = text();
    preview_->setSourceText(QString::fromStdString(renderPreview(current.toStdString(), value_, settings_)));
    preview_->setAccessibleName(QStringLiteral("Preview: ") + preview_->sourceText());
    preview_->setVisible(!current.isEmpty());
}

}  // namespace qv::app::pages
