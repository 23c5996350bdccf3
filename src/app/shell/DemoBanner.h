#pragma once
// The strip across the top of the detail column while the signed-in member
// is the server's read-only demo account. It shows and hides itself with
// the model's summary: present only when the summary's settings name a
// demo user.
//
// Row when the sentence fits on one line beside the link, else a column:
//
//   │ 16  Live demo — a real Model S … controls are off.  14  Get your own →  16 │
//
//   │ 16      Live demo — a real Model S with anonymized data. Look          16 │
//   │                   anywhere; controls are off.                             │
//   │                          Get your own →                                   │

#include <QAbstractButton>
#include <QUrl>
#include <QWidget>

namespace qv::app {
class AppModel;
}

namespace qv::app::shell {

// The underlined link of the demo banner.
class DemoLink : public QAbstractButton {
    Q_OBJECT
public:
    DemoLink(const QString& title, QUrl target, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    const QUrl& target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl target_;
};

class DemoBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kLead = "Live demo";
    static constexpr const char* kSentence =
        " \u2014 a real Model S with anonymized data. Look anywhere; controls are off.";
    static constexpr const char* kLinkTitle = "Get your own \u2192";
    static constexpr const char* kSite = "https://quorvel.app";

    explicit DemoBanner(qv::app::AppModel& model, QWidget* parent = nullptr);

    // The row arrangement at a width (else the column).
    bool fitsRow(int width) const;
    bool showsRow() const { return row_; }
    DemoLink* link() const { return link_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    QString sentence() const;
    qreal sentenceWidth() const;
    QRectF textRectFor(int width, bool row) const;

    qv::app::AppModel& model_;
    DemoLink* link_;
    bool row_ = true;
};

}  // namespace qv::app::shell
