#pragma once
// The amber notice asking the member to add the car's virtual key: an
// explanation, the "Add key" link to the pairing page and "Check again".
//
//   ╭───────────────────────────────────────────────────╮
//   │ ⚠  Add this car's virtual key.                    │
//   │    Tesla requires it before <car> accepts …       │
//   │ [ Add key ]  Check again                          │
//   ╰───────────────────────────────────────────────────╯

#include <QAbstractButton>
#include <QUrl>
#include <QWidget>
#include <optional>

class QLabel;

namespace qv::design {

class GhostButton;

class KeyBar : public QWidget {
    Q_OBJECT
public:
    KeyBar(const QString& carName, const QString& domain, QWidget* parent = nullptr);
    // Absent when the domain gave no valid link; "Add key" is then left out.
    std::optional<QUrl> link() const { return link_; }
    QAbstractButton* addKeyButton() const { return addKey_; }
    GhostButton* checkAgainButton() const { return checkAgain_; }
    QLabel* body() const { return body_; }
    static QString explanation(const QString& carName);

    // The notice lays out its parts itself, so that the height it asks for
    // always holds every wrapped line of the explanation at its width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void checkAgain();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Geometry;
    Geometry arrange(int width) const;
    void place();

    std::optional<QUrl> link_;
    QWidget* glyph_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* body_ = nullptr;
    QAbstractButton* addKey_ = nullptr;
    GhostButton* checkAgain_;
};

}  // namespace qv::design
