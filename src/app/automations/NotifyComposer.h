#pragma once
// The editor of an alert's message: typing, variable chips that insert a
// token such as {battery} at the caret, a search over every value the car
// reports, and a preview with the current values in place of the tokens.

#include <QWidget>
#include <optional>

#include "app/automations/ComposerText.h"

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace qv::design {
class FlowLayout;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class NotifyComposer : public QWidget {
    Q_OBJECT
public:
    NotifyComposer(const QString& text, FieldGroups groups, ValueLookup value, std::optional<ServerSettings> settings,
                   QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // Puts the token where the caret is, over the selection.
    void insertToken(const QString& token);
    QPlainTextEdit* editor() const { return editor_; }
    QStringList chipLabels() const;
    QStringList searchResults() const;
    void setSearchShown(bool shown);
    void setSearchQuery(const QString& query);
    QString preview() const;

signals:
    void textChanged(const QString& text);

private:
    void rebuildResults();
    void refreshPreview();
    QWidget* chip(const QString& label, const QString& value, bool dashed, std::function<void()> action,
                  QWidget* parent);

    FieldGroups groups_;
    ValueLookup value_;
    std::optional<ServerSettings> settings_;
    QPlainTextEdit* editor_;
    design::FlowLayout* chips_;
    QWidget* search_;
    QLineEdit* query_;
    design::FlowLayout* results_;
    QWidget* resultsHolder_;
    design::StyledLabel* nothing_;
    design::StyledLabel* preview_;
    QStringList chipLabels_;
    QStringList resultKeys_;
};

}  // namespace qv::app::pages
