#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MapTestSupport.h"
#include "app/mapview/NetworkTileSource.h"
#include "app/mapview/TileDiskCache.h"
#include "app/mapview/TileStore.h"
#include "core/store/Store.h"
#include "support/PngBytes.h"
#include "support/TestHome.h"

using namespace qv::design;
using qv::geo::TileKey;
using qv::test::TinyHttpServer;
using qv::test::waitFor;

namespace tile_source_test {

QByteArray fixtureBytes(const TileKey& key) {
    QFile file(QStringLiteral("%1/%2/%3/%4.png").arg(qv::test::fixtureTiles()).arg(key.z).arg(key.x).arg(key.y));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

struct Outcome {
    QList<QImage> loaded;
    int failed = 0;
};

void record(TileSource& source, Outcome& outcome) {
    QObject::connect(&source, &TileSource::tileLoaded,
                     [&outcome](const TileKey&, const QImage& image) { outcome.loaded.append(image); });
    QObject::connect(&source, &TileSource::tileFailed, [&outcome](const TileKey&) { ++outcome.failed; });
}

void age(const QString& path, int days) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
}

class NetworkTileSourceTest : public ::testing::Test {
protected:
    NetworkTileSourceTest() {
        server.setAnswer("/13/4358/2842.png", {200, fixtureBytes(key), "Set-Cookie: tracker=1; Path=/\r\n"});
        tiles = *qv::geo::TileTemplate::parse((server.base() + "/{z}/{x}/{y}.png").toStdString());
    }
    std::unique_ptr<NetworkTileSource> makeSource() {
        return std::make_unique<NetworkTileSource>(tiles, std::make_unique<TileDiskCache>(dir.path()));
    }

    qv::test::TestHome home;
    QTemporaryDir dir;
    TinyHttpServer server;
    qv::geo::TileTemplate tiles = *qv::geo::TileTemplate::parse("https://x.example/{z}/{x}/{y}");
    const TileKey key{13, 4358, 2842};
};

}  // namespace tile_source_test

using namespace tile_source_test;

TEST_F(NetworkTileSourceTest, FetchesWithOurUserAgentAndNeverSendsCookies) {
    auto source = makeSource();
    Outcome outcome;
    record(*source, outcome);
    source->request(key);
    ASSERT_TRUE(waitFor([&] { return outcome.loaded.size() == 1; }));
    EXPECT_EQ(outcome.loaded[0].size(), QSize(256, 256));

    // The server set a cookie; the same source fetching again (the disk copy
    // gone) must not send it back.
    QFile::remove(TileDiskCache(dir.path()).pathFor(key));
    source->request(key);
    ASSERT_TRUE(waitFor([&] { return outcome.loaded.size() == 2; }));

    ASSERT_EQ(server.requests().size(), 2);
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.path, "/13/4358/2842.png");
        EXPECT_TRUE(request.headers.value("user-agent").startsWith("Quorvel/"))
            << request.headers.value("user-agent").constData();
        EXPECT_TRUE(request.headers.value("user-agent").endsWith(" (+desktop client)"));
        EXPECT_FALSE(request.headers.contains("cookie"));
        EXPECT_FALSE(request.headers.contains("x-quorvel-platform"));
    }
}

TEST_F(NetworkTileSourceTest, TheSessionNeverReachesATileServerEvenWhenItIsTheSignedInServer) {
    qv::Store::setServerURL(server.base().toStdString());
    qv::Store::writeSessionCookie("session-secret");
    qv::Store::setBackCookie("back-secret");
    ASSERT_TRUE(qv::Store::isSignedIn());

    auto source = makeSource();
    Outcome outcome;
    record(*source, outcome);
    source->request(key);
    ASSERT_TRUE(waitFor([&] { return outcome.loaded.size() == 1; }));

    ASSERT_EQ(server.requests().size(), 1);
    // Exactly what any HTTP client sends, and our User-Agent: no cookie, no
    // header of the app's own.
    const QList<QByteArray> names = server.requests()[0].headers.keys();
    EXPECT_EQ(names, (QList<QByteArray>{"accept", "accept-encoding", "host", "user-agent"}));
}

TEST_F(NetworkTileSourceTest, DiskCacheHitExpiryAndBrokenFiles) {
    {
        auto source = makeSource();
        Outcome outcome;
        record(*source, outcome);
        source->request(key);
        ASSERT_TRUE(waitFor([&] { return outcome.loaded.size() == 1; }));
    }
    const QString path = TileDiskCache(dir.path()).pathFor(key);
    ASSERT_TRUE(QFile::exists(path));
    server.clear();

    struct Case {
        const char* name;
        std::function<void()> prepare;
        int expectedRequests;
    };
    const std::vector<Case> cases{
        {"fresh file: served from disk", [] {}, 0},
        {"eight days old: fetched again", [&] { age(path, 8); }, 1},
        {"broken file: removed and fetched again",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("not a picture");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        server.clear();
        auto source = makeSource();
        Outcome outcome;
        record(*source, outcome);
        source->request(key);
        ASSERT_TRUE(waitFor([&] { return outcome.loaded.size() + outcome.failed == 1; }));
        EXPECT_EQ(outcome.loaded.size(), 1);
        EXPECT_EQ(server.requests().size(), c.expectedRequests);
        // Whatever happened, a good tile is on disk again and fresh.
        EXPECT_FALSE(TileDiskCache(dir.path()).read(key)->stale);
        EXPECT_FALSE(decodeTile(TileDiskCache(dir.path()).read(key)->bytes).isNull());
    }
}

TEST(TileDiskCache, PrunesOnlyLongForgottenTiles) {
    QTemporaryDir dir;
    TileDiskCache cache(dir.path());
    const TileKey fresh{3, 1, 1}, stale{3, 2, 2}, forgotten{4, 5, 5};
    for (const TileKey& key : {fresh, stale, forgotten}) ASSERT_TRUE(cache.write(key, "bytes"));
    age(cache.pathFor(stale), 10);
    age(cache.pathFor(forgotten), 40);
    EXPECT_EQ(cache.pruneOlderThan(TileDiskCache::kPruneAge), 1);
    EXPECT_TRUE(cache.read(fresh));
    EXPECT_TRUE(cache.read(stale)->stale);
    EXPECT_FALSE(cache.read(forgotten));
}

TEST_F(NetworkTileSourceTest, OfflineFallsBackToAStaleTileAndFailsWithout) {
    TileDiskCache cache(dir.path());
    ASSERT_TRUE(cache.write(key, fixtureBytes(key)));
    age(cache.pathFor(key), 30);
    // Nothing answers on this port any more.
    const auto offline = *qv::geo::TileTemplate::parse("http://127.0.0.1:1/{z}/{x}/{y}.png");
    NetworkTileSource source(offline, std::make_unique<TileDiskCache>(dir.path()));
    Outcome outcome;
    record(source, outcome);
    source.request(key);
    source.request({13, 4359, 2842});  // not on disk at all
    ASSERT_TRUE(waitFor([&] { return outcome.loaded.size() + outcome.failed == 2; }, 5000));
    EXPECT_EQ(outcome.loaded.size(), 1);
    EXPECT_EQ(outcome.failed, 1);
}

TEST(TileStore, AsksOnceAndRemembersFailures) {
    auto* source = new DirectoryTileSource(qv::test::fixtureTiles());
    TileStore store(source, QStringLiteral("test"));
    const std::vector<TileKey> keys{{13, 4358, 2842}, {13, 4358, 2842}, {13, 1, 1}};
    store.want(keys);
    store.want(keys);
    EXPECT_FALSE(store.settled(keys));
    ASSERT_TRUE(waitFor([&] { return store.settled(keys); }));
    // The missing tile's ancestors were asked for in its stead, once each.
    const int asked = source->requestCount();
    EXPECT_EQ(asked, 2 + TileStore::kFallbackLevels);
    EXPECT_NE(store.tile({13, 4358, 2842}), nullptr);
    EXPECT_EQ(store.tile({13, 1, 1}), nullptr);
    store.want(keys);  // nothing is asked for again
    EXPECT_EQ(source->requestCount(), asked);
}

TEST(TileDecoding, RefusesWhatIsNotASmallPicture) {
    EXPECT_TRUE(decodeTile({}).isNull());
    EXPECT_TRUE(decodeTile("<html>rate limited</html>").isNull());
    QImage huge(2048, 8, QImage::Format_RGB32);
    huge.fill(Qt::red);
    EXPECT_TRUE(decodeTile(qv::test::pngBytes(huge)).isNull());
}

TEST_F(NetworkTileSourceTest, FollowsRedirectsOnlyWhereATemplateCouldPoint) {
    server.setAnswer("/13/1/1.png", {302, {}, "Location: " + server.base().toUtf8() + "/13/4358/2842.png\r\n"});
    // Plain http to another machine: refused before anything is sent there.
    server.setAnswer("/13/2/2.png", {302, {}, "Location: http://192.0.2.1/13/2/2.png\r\n"});
    auto source = makeSource();
    QMap<int, bool> loaded;  // by x
    QObject::connect(source.get(), &TileSource::tileLoaded,
                     [&](const TileKey& k, const QImage&) { loaded[k.x] = true; });
    QObject::connect(source.get(), &TileSource::tileFailed, [&](const TileKey& k) { loaded[k.x] = false; });
    source->request({13, 1, 1});
    source->request({13, 2, 2});
    ASSERT_TRUE(waitFor([&] { return loaded.size() == 2; }));
    EXPECT_TRUE(loaded[1]);
    EXPECT_FALSE(loaded[2]);
}
