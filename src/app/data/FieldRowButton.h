#pragma once
// One field on the data page: its title and category · description on the
// left, its value and how old it is on the right. Fields the car never
// reported are drawn in the quieter inks with "never reported". A row lives
// as long as its field is listed: new readings only change its texts.

#include <QAbstractButton>

#include "app/design/TextStyles.h"

namespace qv::app::pages {

struct FieldRowTexts {
    QString name;
    QString title;
    QString subtitle;
    QString value;
    QString age;  // "3 minutes ago", "never reported" or empty
    bool reported = true;
    bool operator==(const FieldRowTexts&) const = default;
};

class FieldRowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FieldRowButton(const FieldRowTexts& texts, QWidget* parent = nullptr);
    const FieldRowTexts& texts() const { return texts_; }
    // The same field's texts from a newer reading; the labels whose text is
    // unchanged are left alone, so that they ask for no new layout.
    void setTexts(const FieldRowTexts& texts);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FieldRowTexts texts_;
    design::StyledLabel* title_ = nullptr;
    design::StyledLabel* subtitle_ = nullptr;
    design::StyledLabel* value_ = nullptr;
    design::StyledLabel* age_ = nullptr;  // hidden while there is no age
    bool hovered_ = false;
};

}  // namespace qv::app::pages
