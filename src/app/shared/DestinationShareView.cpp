#include "app/shared/DestinationShareView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app {

namespace {
using design::Color;
using design::FontDesign;
using design::TextStyle;

constexpr int kPadding = 22;
constexpr int kSpacing = 18;
constexpr int kColumnSpacing = 16;
constexpr int kEditorMin = 75;
constexpr int kEditorMax = 130;
constexpr int kEditorPadding = 8;
constexpr qreal kEditorRadius = 10;
constexpr qreal kRowRadius = 12;
constexpr int kRowPadding = 12;
constexpr int kRowSpacing = 12;
constexpr int kSendPadY = 8;
constexpr qreal kSendRadius = 8;
constexpr int kSentSpacing = 14;
constexpr int kSentPadY = 30;

// The panel's colours: art over light / dark, through the design system.
enum class Role { text, accent, panel, muted, success, field, error, chosenRow, otherRow };
Color roleColor(Role role) {
    using design::dynamicColor;
    using design::themedColor;
    switch (role) {
        case Role::text:
            return design::titleInk();
        case Role::accent:
            return design::accent();
        case Role::panel:
            return design::pageSurface();
        case Role::muted:
            return design::idleGrey();
        case Role::success:
            return design::goodInk();
        case Role::field:
            return design::wellFill();
        case Role::error:
            return design::badInk();
        case Role::chosenRow:
            return design::accentTile();
        case Role::otherRow:
            return design::cardFill();
    }
    return {};
}

QFont themed(qreal size, QFont::Weight weight) { return design::themedFont(FontDesign::Default, size, weight); }

design::StyledLabel* label(const QString& text, qreal size, QFont::Weight weight, Role role, qreal spacing = 0) {
    auto* made = new design::StyledLabel(
        text,
        [=] {
            return TextStyle{themed(size, weight), spacing, false};
        },
        [=] { return roleColor(role); });
    return made;
}

// A small turning arc while something loads; still when motion is reduced.
class Spinner : public QWidget {
public:
    explicit Spinner(qreal side, Role role, QWidget* parent = nullptr) : QWidget(parent), side_(side), role_(role) {
        setFixedSize(QSizeF(side, side).toSize());
        timer_.setInterval(60);
        connect(&timer_, &QTimer::timeout, this, [this] {
            angle_ = (angle_ + 30) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override {
        if (!design::SystemPrefs::instance().reduceMotion()) timer_.start();
    }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = roleColor(role_);
        painter.setPen(QPen(color, std::max<qreal>(1.5, side_ / 9), Qt::SolidLine, Qt::RoundCap));
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.drawArc(box, -angle_ * 16, 270 * 16);
    }

private:
    qreal side_;
    Role role_;
    int angle_ = 0;
    QTimer timer_;
};

// A borderless text button in the accent colour (muted while disabled).
class TextButton : public QAbstractButton {
public:
    explicit TextButton(const QString& title, QWidget* parent = nullptr) : QAbstractButton(parent) {
        setText(title);
        setCursor(Qt::PointingHandCursor);
        design::repaintOnAppearanceChange(this);
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(themed(design::type::kInput, QFont::Medium));
        return QSizeF(metrics.horizontalAdvance(text()) + 12, metrics.height() + 8).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(themed(design::type::kInput, QFont::Medium));
        QColor color = roleColor(isEnabled() ? Role::accent : Role::muted);
        if (isDown()) color.setAlphaF(color.alphaF() * 0.6);
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// One car to choose: symbol, name and detail, and the choice mark.
class CarRow : public QAbstractButton {
public:
    CarRow(const Vehicle& vehicle, QWidget* parent) : QAbstractButton(parent), vehicle_(vehicle) {
        setText(QString::fromStdString(share::displayName(vehicle)));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        design::repaintOnAppearanceChange(this);
    }
    const Vehicle& vehicle() const { return vehicle_; }
    void setChosen(bool chosen) {
        chosen_ = chosen;
        setAccessibleDescription(chosen ? QStringLiteral("Selected") : QString());
        update();
    }
    bool chosen() const { return chosen_; }
    QSize sizeHint() const override {
        const QFontMetricsF name(themed(design::type::kHeadline, QFont::DemiBold));
        const QFontMetricsF detail(themed(design::type::kCaption, QFont::Normal));
        const qreal content = std::max(name.height() + 3 + detail.height(), design::Icons::sideForFontSize(22));
        return QSizeF(280, content + 2 * kRowPadding).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(roleColor(chosen_ ? Role::chosenRow : Role::otherRow)));
        painter.drawRoundedRect(QRectF(rect()), kRowRadius, kRowRadius);

        QRectF box = QRectF(rect()).adjusted(kRowPadding, kRowPadding, -kRowPadding, -kRowPadding);
        const qreal carSide = design::Icons::sideForFontSize(22);
        design::Icons::paint(painter, QRectF(box.left(), box.center().y() - carSide / 2, carSide, carSide),
                             QStringLiteral("car.side.fill"), roleColor(Role::text));
        const qreal markSide = design::Icons::sideForFontSize(17);
        const QRectF mark(box.right() - markSide, box.center().y() - markSide / 2, markSide, markSide);
        design::Icons::paint(painter, mark,
                             chosen_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                             roleColor(chosen_ ? Role::accent : Role::muted));

        const qreal textLeft = box.left() + carSide + kRowSpacing;
        const qreal textWidth = std::max<qreal>(0, mark.left() - 4 - textLeft);
        const QFont nameFont = themed(design::type::kHeadline, QFont::DemiBold);
        const QFont detailFont = themed(design::type::kCaption, QFont::Normal);
        const QFontMetricsF nameMetrics(nameFont);
        const QFontMetricsF detailMetrics(detailFont);
        const qreal block = nameMetrics.height() + 3 + detailMetrics.height();
        qreal y = box.center().y() - block / 2;
        painter.setFont(nameFont);
        painter.setPen(QColor(roleColor(Role::text)));
        painter.drawText(QRectF(textLeft, y, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         nameMetrics.elidedText(text(), Qt::ElideRight, textWidth));
        y += nameMetrics.height() + 3;
        painter.setFont(detailFont);
        painter.setPen(QColor(roleColor(Role::muted)));
        painter.drawText(
            QRectF(textLeft, y, textWidth, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            detailMetrics.elidedText(QString::fromStdString(share::carDetail(vehicle_)), Qt::ElideRight, textWidth));
    }

private:
    Vehicle vehicle_;
    bool chosen_ = false;
};

// The full-width send button: accent fill, a spinner while sending.
class SendButton : public QAbstractButton {
public:
    explicit SendButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        design::repaintOnAppearanceChange(this);
    }
    void setBusy(bool busy) {
        busy_ = busy;
        update();
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(themed(design::type::kInput, QFont::DemiBold));
        return QSizeF(200, metrics.height() + 2 * kSendPadY + 4).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool active = isEnabled();
        QColor fill = roleColor(active ? Role::accent : Role::field);
        if (isDown()) fill = fill.darker(112);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), kSendRadius, kSendRadius);

        QColor ink = active ? (design::currentAppearance() == design::Appearance::Space ? QColor(roleColor(Role::panel))
                                                                                        : design::pureWhite())
                            : QColor(roleColor(Role::muted));
        const QFont font = themed(design::type::kInput, QFont::DemiBold);
        const QFontMetricsF metrics(font);
        const qreal spinner = busy_ ? metrics.height() * 0.8 + 8 : 0;
        const qreal textWidth = std::min<qreal>(metrics.horizontalAdvance(text()), width() - 24 - spinner);
        const qreal left = (width() - textWidth - spinner) / 2;
        if (busy_) {
            painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
            const qreal side = metrics.height() * 0.8;
            painter.drawArc(QRectF(left, (height() - side) / 2, side, side), 90 * 16, 270 * 16);
        }
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(left + spinner, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text(), Qt::ElideRight, textWidth));
    }

private:
    bool busy_ = false;
};

}  // namespace

DestinationShareView::DestinationShareView(const qv::SharedDestination& destination, bool hostedInShareSheet,
                                           std::function<void()> close, QWidget* parent)
    : QWidget(parent), destination_(destination), hostedInShareSheet_(hostedInShareSheet), close_(std::move(close)) {
    setObjectName(QStringLiteral("qv.destinationShare"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    root->setSpacing(kSpacing);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    titleSymbol_ = new design::SymbolView(QStringLiteral("location.north.circle.fill"), 20,
                                          [] { return QColor(roleColor(Role::text)); });
    title_ = label(QStringLiteral("Send to car"), design::type::kLargeTitle, QFont::Bold, Role::text);
    closeButton_ = new TextButton(QStringLiteral("Cancel"));
    connect(closeButton_, &QAbstractButton::clicked, this, [this] {
        if (close_) close_();
    });
    header->addWidget(titleSymbol_);
    header->addWidget(title_);
    header->addStretch(1);
    header->addWidget(closeButton_);
    root->addLayout(header);

    // Sent view.
    sentView_ = new QWidget;
    auto* sent = new QVBoxLayout(sentView_);
    sent->setContentsMargins(0, kSentPadY, 0, kSentPadY);
    sent->setSpacing(kSentSpacing);
    sentSymbol_ = new design::SymbolView(QStringLiteral("checkmark.circle.fill"), 44,
                                         [] { return QColor(roleColor(Role::success)); });
    sentTitle_ = label(QString(), design::type::kResultTitle, QFont::DemiBold, Role::text);
    sentTitle_->setAlignment(Qt::AlignCenter);
    sentTitle_->setWordWrap(true);
    sentNote_ = label(QStringLiteral("Tesla accepted the destination for this car\u2019s navigation."),
                      design::type::kInput, QFont::Normal, Role::muted);
    sentNote_->setAlignment(Qt::AlignCenter);
    sentNote_->setWordWrap(true);
    sent->addWidget(sentSymbol_, 0, Qt::AlignHCenter);
    sent->addWidget(sentTitle_);
    sent->addWidget(sentNote_);
    sent->addStretch(1);
    root->addWidget(sentView_, 1);

    // Choosing: the scrolling column, the note and the send button.
    choosing_ = new QWidget;
    auto* choosing = new QVBoxLayout(choosing_);
    choosing->setContentsMargins(0, 0, 0, 0);
    choosing->setSpacing(kSpacing);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(kColumnSpacing);
    eyebrow_ = label(QStringLiteral("DESTINATION"), design::type::kEyebrow, QFont::DemiBold, Role::accent, 1);
    editor_ = new QPlainTextEdit;
    editor_->setAccessibleName(QStringLiteral("Destination address or map link"));
    editor_->setMinimumHeight(kEditorMin);
    editor_->setMaximumHeight(kEditorMax);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setTabChangesFocus(true);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        refresh();
        emit stateChanged();
    });
    question_ = label(QStringLiteral("Which car?"), design::type::kTitle, QFont::DemiBold, Role::text);
    loadingRow_ = new QWidget;
    auto* loadingLayout = new QHBoxLayout(loadingRow_);
    loadingLayout->setContentsMargins(0, 4, 0, 4);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(new Spinner(16, Role::muted));
    loadingText_ = label(QStringLiteral("Loading your cars\u2026"), design::type::kBody, QFont::Normal, Role::muted);
    loadingLayout->addWidget(loadingText_);
    loadingLayout->addStretch(1);
    rows_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    errorLabel_ = label(QString(), design::type::kBody, QFont::Normal, Role::error);
    errorLabel_->setWordWrap(true);
    retry_ = new TextButton(QStringLiteral("Try again"));
    connect(retry_, &QAbstractButton::clicked, this, [this] { loadCars(); });
    columnLayout->addWidget(eyebrow_);
    columnLayout->addWidget(editor_);
    columnLayout->addWidget(question_);
    columnLayout->addWidget(loadingRow_);
    columnLayout->addWidget(rows_);
    columnLayout->addWidget(errorLabel_);
    columnLayout->addWidget(retry_, 0, Qt::AlignLeft);
    columnLayout->addStretch(1);
    scroll_->setWidget(column);
    column->setAutoFillBackground(false);  // setWidget turns it on
    choosing->addWidget(scroll_, 1);

    note_ = label(QStringLiteral("Only the car you choose receives this destination. A sleeping car may need a moment "
                                 "to wake."),
                  design::type::kCallout, QFont::Normal, Role::muted);
    note_->setWordWrap(true);
    choosing->addWidget(note_);
    auto* send = new SendButton(nullptr);
    send_ = send;
    connect(send_, &QAbstractButton::clicked, this, [this] { sendDestination(); });
    choosing->addWidget(send_);
    root->addWidget(choosing_, 1);

    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            &DestinationShareView::restyle);
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this,
            &DestinationShareView::restyle);
    restyle();
    refresh();
}

QString DestinationShareView::value() const { return editor_->toPlainText(); }

void DestinationShareView::setValue(const QString& text) {
    if (editor_->toPlainText() != text) editor_->setPlainText(text);
}

std::optional<Vehicle> DestinationShareView::selectedVehicle() const {
    if (!selectedVIN_) return std::nullopt;
    for (const Vehicle& vehicle : vehicles_)
        if (vehicle.vin == *selectedVIN_) return vehicle;
    return std::nullopt;
}

bool DestinationShareView::canSend() const {
    return !loading_ && !sending_ && selectedVehicle() && share::acceptedDestination(value().toStdString());
}

void DestinationShareView::selectCar(const std::string& vin) {
    if (sending_) return;
    selectedVIN_ = vin;
    refresh();
    emit stateChanged();
}

void DestinationShareView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Each appearance starts from the place handed in and a fresh car list.
    setValue(QString::fromStdString(destination_.value));
    loadCars();
}

void DestinationShareView::loadCars() {
    if (sending_) return;
    loading_ = true;
    error_.reset();
    vehicles_.clear();
    selectedVIN_.reset();
    rebuildRows();
    refresh();
    emit loadingChanged();
    emit stateChanged();
    service_.listCars([this](share::ListResult result) { finishList(std::move(result)); });
}

void DestinationShareView::finishList(share::ListResult result) {
    if (std::holds_alternative<share::NoSignIn>(result)) {
        handleNoSignIn();
    } else if (std::holds_alternative<share::DemoMember>(result)) {
        error_ = share::kDemoRefused;
        record("read-only demo account");
    } else if (auto* listed = std::get_if<share::CarsListed>(&result)) {
        vehicles_ = std::move(listed->vehicles);
        sessionScope_ = listed->sessionScope;
        if (!vehicles_.empty()) {
            record(share::offeredOutcome(vehicles_.size()));
        } else {
            error_ = share::kNoControlledCars;
            record("no cars with control access");
        }
    } else if (auto* failed = std::get_if<share::ListFailed>(&result)) {
        error_ = failed->error;
        record("could not load the cars: " + failed->error);
    }
    loading_ = false;
    rebuildRows();
    refresh();
    emit loadingChanged();
    emit stateChanged();
}

void DestinationShareView::handleNoSignIn() {
    const std::string raw = value().toStdString();
    if (hostedInShareSheet_ && !raw.empty()) {
        // The application takes the place up when it next becomes active.
        store::setPendingDestination(raw);
        error_ = share::kHandedOver;
        store::recordShare(std::nullopt, std::nullopt,
                           "no sign-in visible to the share panel; destination handed to the app");
        return;
    }
    error_ = share::kNotSignedIn;
    record("not signed in");
}

void DestinationShareView::sendDestination() {
    if (sending_ || loading_) return;
    const auto vehicle = selectedVehicle();
    const auto text = share::acceptedDestination(value().toStdString());
    if (!vehicle || !text) return;
    const auto current = Store::sessionKey();
    if (!sessionScope_ || !current || *sessionScope_ != *current) {
        vehicles_.clear();
        selectedVIN_.reset();
        error_ = share::kAccountChanged;
        rebuildRows();
        refresh();
        emit stateChanged();
        return;
    }
    sending_ = true;
    error_.reset();
    refresh();
    emit sendingChanged(true);
    emit stateChanged();
    const std::string name = share::displayName(*vehicle);
    service_.sendDestination(vehicle->vin, *text, [this, name](share::SendResult result) {
        if (std::holds_alternative<share::Sent>(result)) {
            sentTo_ = name;
            record("sent to " + name);
        } else {
            error_ = std::get<share::SendFailed>(result).error;
            record("send failed: " + *error_);
        }
        sending_ = false;
        refresh();
        emit sendingChanged(false);
        emit stateChanged();
    });
}

void DestinationShareView::showCarsForPreview(std::vector<Vehicle> vehicles, std::optional<std::string> chosen) {
    service_.cancelList();
    loading_ = false;
    error_.reset();
    vehicles_ = std::move(vehicles);
    selectedVIN_ = std::move(chosen);
    rebuildRows();
    refresh();
}

void DestinationShareView::record(const std::string& outcome) { share::recordOutcome(hostedInShareSheet_, outcome); }

void DestinationShareView::rebuildRows() {
    while (auto* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Vehicle& vehicle : vehicles_) {
        auto* row = new CarRow(vehicle, rows_);
        connect(row, &QAbstractButton::clicked, this, [this, vin = vehicle.vin] { selectCar(vin); });
        rowsLayout_->addWidget(row);
    }
}

void DestinationShareView::refresh() {
    const bool sent = sentTo_.has_value();
    sentView_->setVisible(sent);
    choosing_->setVisible(!sent);
    static_cast<TextButton*>(closeButton_)->setText(sent ? QStringLiteral("Done") : QStringLiteral("Cancel"));
    closeButton_->updateGeometry();
    closeButton_->setEnabled(!sending_);
    if (sent)
        static_cast<design::StyledLabel*>(sentTitle_)
            ->setSourceText(QStringLiteral("Sent to ") + QString::fromStdString(*sentTo_));

    editor_->setReadOnly(sending_);
    editor_->setEnabled(!sending_);
    loadingRow_->setVisible(loading_);
    rows_->setVisible(!loading_);
    for (int i = 0; i < rowsLayout_->count(); ++i) {
        if (auto* row = dynamic_cast<CarRow*>(rowsLayout_->itemAt(i)->widget())) {
            row->setChosen(selectedVIN_ && row->vehicle().vin == *selectedVIN_);
            row->setEnabled(!sending_);
        }
    }
    errorLabel_->setVisible(error_.has_value());
    if (error_) {
        static_cast<design::StyledLabel*>(errorLabel_)->setSourceText(QString::fromStdString(*error_));
        errorLabel_->setAccessibleName(QString::fromStdString(*error_));
    }
    retry_->setVisible(error_ && !loading_ && vehicles_.empty());

    auto* send = static_cast<SendButton*>(send_);
    send->setText(QString::fromStdString(share::sendTitle(sending_, selectedVehicle())));
    send->setBusy(sending_);
    send->setEnabled(canSend());
}

void DestinationShareView::restyle() {
    const QColor text = roleColor(Role::text);
    const QColor field = roleColor(Role::field);
    const QColor accent = roleColor(Role::accent);
    QPalette colors = editor_->palette();
    colors.setColor(QPalette::Text, text);
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Highlight, accent);
    editor_->setPalette(colors);
    setFont(themed(design::type::kInput, QFont::Normal));
    editor_->setFont(themed(design::type::kInput, QFont::Normal));
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: none; border-radius: %2px; "
                                          "padding: %3px; color: %4; }")
                               .arg(field.name(QColor::HexArgb))
                               .arg(kEditorRadius)
                               .arg(kEditorPadding)
                               .arg(text.name(QColor::HexArgb)));
    update();
}

void DestinationShareView::paintEvent(QPaintEvent*) {
    // In "space" the host's backdrop shows through.
    if (design::currentAppearance() == design::Appearance::Space) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(roleColor(Role::panel)));
}

}  // namespace qv::app
