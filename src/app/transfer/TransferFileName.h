#pragma once
// The exported file's name on one centred line: a name too long for the
// width first shrinks, down to 0.7 of its size, and only then is cut.

#include <QWidget>

namespace qv::app::pages::transfer {

class TransferFileName : public QWidget {
    Q_OBJECT
public:
    TransferFileName(const QString& name, qreal size, QWidget* parent = nullptr);
    QString name() const { return name_; }
    // The scale the name is drawn at for the present width, and the text shown.
    double scale() const;
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontAt(double scale) const;

    QString name_;
    qreal size_;
};

}  // namespace qv::app::pages::transfer
