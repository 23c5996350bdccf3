#pragma once
// The small pieces both alert pages are drawn with: plain-text labels in a
// type role and colour role, the severity colours, an event's chip, a
// disclosure link and a section of a card.

#include <QAbstractButton>
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/alerts/EventTexts.h"
#include "app/design/Colors.h"
#include "app/design/TextLink.h"
#include "app/design/TextStyles.h"

class QVBoxLayout;

namespace qv::app::pages {

// A label that always shows its text as plain text.
design::StyledLabel* alertLabel(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent,
                                design::FontDesign face = design::FontDesign::Default);

design::Color severityDotColor(SeverityTone tone);
design::Color severityTextColor(SeverityTone tone);

// A server text on a small rounded fill ("alert", "warning", a car's name).
class EventChip : public QWidget {
    Q_OBJECT
public:
    EventChip(const QString& text, std::function<design::Color()> color, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::TextStyle style() const;
    QString text_;
    std::function<design::Color()> color_;
};

// A link that shows and hides `content` ("Details ›", opened "Details ⌄");
// `content` starts hidden.
design::TextLink* alertDisclosure(const QString& title, qreal size, QWidget* content, QWidget* parent);

// A section of a card: its upper-case title, then what `content` adds.
QVBoxLayout* alertCardSection(const QString& title, QVBoxLayout* into, QWidget* parent);

}  // namespace qv::app::pages

namespace qv::app::pages {

// A small turning arc while something loads; it turns only while shown.
class AlertSpinner : public QWidget {
    Q_OBJECT
public:
    explicit AlertSpinner(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer_;
    int step_ = 0;
};

}  // namespace qv::app::pages
