#pragma once
// The widgets of the dashboard's hero header: the administrators' banner,
// the last-error card, the specs line and the hero panel (car photo, battery
// ring, telemetry column). They only render what HeroModel gives them.

#include <QFont>
#include <QWidget>
#include <optional>

#include "app/dashboard/HeroModel.h"

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace qv::design {
class QVBatteryRing;
class StyledLabel;
class EditButton;
class GhostButton;
class QVBadge;
class FeedBadge;
class FlowLayout;
class CarHeadlights;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class CarPhoto;
}  // namespace qv::app

namespace qv::app::pages {

// The common card frame around a card's pieces, padded as an inset card.
class CardFrame : public QWidget {
    Q_OBJECT
public:
    explicit CardFrame(QWidget* parent = nullptr);
    QVBoxLayout* column() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A toned notice: a warning mark, a title and a message that wraps.
class ToneBanner : public QWidget {
    Q_OBJECT
public:
    explicit ToneBanner(QWidget* parent = nullptr);
    void setBanner(const ConnectionBanner& banner);
    QString titleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    design::QVTone tone_ = design::QVTone::Warning;
    design::StyledLabel* title_;
    design::StyledLabel* message_;
};

// The last error of the model, on a card.
class LastErrorCard : public QWidget {
    Q_OBJECT
public:
    explicit LastErrorCard(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    design::StyledLabel* label_;
};

// "VIN  ·  Model 3 Long Range  ·  v2024.8  ·  12,345 km": the VIN in its
// monospaced face, separators in a fainter ink; wraps when narrow.
class SpecsLineView : public QWidget {
    Q_OBJECT
public:
    explicit SpecsLineView(QWidget* parent = nullptr);
    void setLine(SpecsLine line);
    QString text() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Piece {
        QString text;
        bool vin = false;
        bool separator = false;
    };
    std::vector<Piece> pieces() const;
    // The pieces with their widths, measured once per line and pair of fonts:
    // the hero's column asks for the height at many widths while it settles.
    struct Measured {
        QFont body;  // the fonts measured with
        QFont mono;
        std::vector<Piece> pieces;
        std::vector<qreal> advances;
        int lineHeight = 0;
    };
    const Measured& measured(const QFont& body, const QFont& mono) const;
    // Lays the pieces out in `width`, calling `place` for each; returns the height.
    int layout(int width, const std::function<void(const Piece&, QPointF)>& place) const;

    SpecsLine line_;
    mutable std::optional<Measured> measured_;
};

class HeroPanel : public QWidget {
    Q_OBJECT
public:
    explicit HeroPanel(AppModel& model, QWidget* parent = nullptr);

    // The page column's width, which picks the arrangement and sizes.
    void setPageWidth(double width);
    void refresh();
    bool wide() const { return wide_; }
    QString titleText() const;
    QString specsText() const;
    QStringList badgeTexts() const;
    QString updatedLine() const;
    QString shareTitle() const;

signals:
    void editRequested();
    void shareRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void arrange();
    void rebuildBadges();
    // "Updated … ago" as of now; the same text leaves the label alone.
    void showReadingAge();
    // The width the car picture may take beside the ring.
    double photoRoom() const;

    AppModel& model_;
    double pageWidth_ = 0;
    bool wide_ = false;
    QBoxLayout* outer_;
    QHBoxLayout* photoRow_;
    QWidget* photoBox_;
    CarPhoto* photo_ = nullptr;
    design::CarHeadlights* lights_ = nullptr;
    design::QVBatteryRing* ring_ = nullptr;
    QWidget* column_;
    design::StyledLabel* eyebrow_;
    design::StyledLabel* title_;
    SpecsLineView* specs_;
    QWidget* badges_;
    design::FlowLayout* badgeFlow_;
    design::StyledLabel* updated_;
    design::EditButton* edit_;
    design::EditButton* share_ = nullptr;
    QHBoxLayout* buttons_;
    std::vector<std::string> badgeKey_;
};

}  // namespace qv::app::pages
