#pragma once
// A small toned label on a neutral well, with an optional dot.

#include <QString>
#include <QWidget>

#include "app/kit/Tones.h"

namespace qv::design {

class QVBadge : public QWidget {
    Q_OBJECT
public:
    QVBadge(const QString& text, QVTone tone, bool dot = false, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setTone(QVTone tone);
    void setDot(bool dot);
    QString text() const { return text_; }
    QVTone tone() const { return tone_; }
    bool dot() const { return dot_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QVTone tone_;
    bool dot_;
};

}  // namespace qv::design
