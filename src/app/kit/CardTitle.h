#pragma once
// The small upper-case heading of a card, with an optional note at the
// trailing edge; when both do not fit on one line the note goes under the
// heading, so that a long note never widens its card.

#include <QString>
#include <QWidget>
#include <optional>

namespace qv::design {

class QVCardTitle : public QWidget {
    Q_OBJECT
public:
    explicit QVCardTitle(const QString& text, std::optional<QString> note = std::nullopt, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setNote(std::optional<QString> note);
    QString text() const { return text_; }
    std::optional<QString> note() const { return note_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return note_.has_value(); }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString text_;
    std::optional<QString> note_;
};

}  // namespace qv::design
