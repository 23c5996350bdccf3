#pragma once
// A QR code drawn dark on light paper in every appearance (phone cameras
// read nothing else), with the four-module quiet zone around it and whole
// pixels per module so that no edge blurs.

#include <QWidget>

#include "app/kit/QrCode.h"

namespace qv::design {

class QrCodeView : public QWidget {
    Q_OBJECT
public:
    explicit QrCodeView(QrCode code, QWidget* parent = nullptr);

    const QrCode& code() const { return code_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QrCode code_;
};

}  // namespace qv::design
