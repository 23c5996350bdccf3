#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <fstream>

#include "app/model/ModelFixture.h"
#include "app/services/share/SharedPlaceParsing.h"
#include "app/shell/RootContent.h"
#include "app/shell/Router.h"

namespace window_drop_test {

using qv::app::shell::RootContent;

constexpr const char* kCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tour Eiffel\r\nADR;TYPE=work:;;Champ de Mars\\, 5 Avenue Anatole France;Paris;;"
    "75007;France\r\nEND:VCARD\r\n";
constexpr const char* kAddress = "Tour Eiffel\n\nChamp de Mars, 5 Avenue Anatole France, Paris, 75007, France";

class WindowDropTest : public qv::app::test::ModelFixture {
protected:
    RootContent& content() {
        if (!content_) {
            content_ = std::make_unique<RootContent>(*model_, router_);
            content_->resize(1000, 700);
        }
        return *content_;
    }
    // Whether the window takes the drag in.
    bool entered(const QMimeData& data) {
        QDragEnterEvent enter(QPoint(500, 350), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&content(), &enter);
        return enter.isAccepted();
    }
    void drop(const QMimeData& data) {
        QDropEvent dropped(QPointF(500, 350), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&content(), &dropped);
    }
    void TearDown() override {
        content_.reset();
        ModelFixture::TearDown();
    }

    qv::app::shell::Router router_;
    std::unique_ptr<RootContent> content_;
};

// What is dropped on the application's window is read as the share handler
// reads it and waits in the send panel over the window.
TEST_F(WindowDropTest, ADroppedPlaceOpensTheSendPanel) {
    QTemporaryDir folder;
    const QString cardFile = folder.filePath("tower.vcf");
    std::ofstream(cardFile.toStdString()) << kCard;

    struct Case {
        const char* what;
        std::function<void(QMimeData&)> fill;
        std::string value;
    };
    const Case cases[] = {
        {"a contact card", [](QMimeData& m) { m.setData("text/vcard", kCard); }, kAddress},
        {"a card file", [&](QMimeData& m) { m.setUrls({QUrl::fromLocalFile(cardFile)}); }, kAddress},
        {"a geo: link", [](QMimeData& m) { m.setUrls({QUrl("geo:48.8584,2.2945")}); }, "48.858400,2.294500"},
        {"a web link and a map link",
         [](QMimeData& m) {
             m.setUrls({QUrl("https://www.toureiffel.paris/"), QUrl("https://maps.example/?q=48.8584,2.2945")});
         },
         "https://www.toureiffel.paris/\n\nhttps://maps.example/?q=48.8584,2.2945"},
        {"text", [](QMimeData& m) { m.setText("  Meet at the tower\n"); }, "Meet at the tower"},
    };
    for (const Case& c : cases) {
        QMimeData data;
        c.fill(data);
        EXPECT_TRUE(entered(data)) << c.what;
        drop(data);
        ASSERT_TRUE(content().sendPanelOpen()) << c.what;
        EXPECT_EQ(content().sharedDestination()->value, c.value) << c.what;
        EXPECT_FALSE(content().sendPanel()->isWindow()) << "a sheet over the window, for " << c.what;
        content().closeSendPanel();
    }
}

// Beyond the reader's limits nothing is taken: the panel opens empty, for
// the member to type the place, and never with a part of what was dropped.
TEST_F(WindowDropTest, WhatTheReaderRefusesOpensAnEmptyPanel) {
    QMimeData tooLong;
    tooLong.setText(QString(int(qv::app::share::kSharedTextMaxBytes) + 1, QLatin1Char('x')));
    EXPECT_TRUE(entered(tooLong));
    drop(tooLong);
    ASSERT_TRUE(content().sendPanelOpen());
    EXPECT_EQ(content().sharedDestination()->value, "");
}

TEST_F(WindowDropTest, OnlyPlacesAreTakenIn) {
    QMimeData picture;
    picture.setData("image/png", QByteArray("\x89PNG", 4));
    EXPECT_FALSE(entered(picture));
    QMimeData card;
    card.setData("text/x-vcard", kCard);
    EXPECT_TRUE(entered(card));
}

}  // namespace window_drop_test
