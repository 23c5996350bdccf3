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

namespace qv::app::kit {

class GhostButton;

class KeyBar : public QWidget {
    Q_OBJECT
public:
    KeyBar(const QString& carName, const QString& domain, QWidget* parent = nullptr);
    // Absent when the domain gave no valid link; "Add key" is then left out.
    std::optional<QUrl> link() const { return link_; }
    QAbstractButton* addKeyButton() const { return addKey_; }
    GhostButton* checkAgainButton() const { return checkAgain_; }
    static QString explanation(const QString& carName);

signals:
    void checkAgain();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QUrl> link_;
    QAbstractButton* addKey_ = nullptr;
    GhostButton* checkAgain_;
};

}  // namespace qv::app::kit
